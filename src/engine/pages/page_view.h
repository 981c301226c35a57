#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/net/http.h"
#include "engine/pages/page.h"

namespace engine {

class ScrollView;

/// An opaque viewer for simple web pages, in front of every popup. It runs no scripts. Destroy its node to close it.
class PageView final : public Component {
public:
    /// A new root node with an empty, visible viewer over the whole screen.
    static Ref<PageView> create();

    /// Raised as each page starts to load, redirects included.
    Event<const std::string&> addressChanged;

    /// An empty address gives an empty page. A page that cannot be loaded shows why, and a link to try again.
    void load(std::string address);
    const std::string& address() const { return m_address; }
    bool loading() const { return !m_call.done(); }

    /// In screen pixels.
    void setMargins(int left, int top, int right, int bottom);
    void setVisible(bool visible);
    bool visible() const;

private:
    void onDestroy() override { cancel(); }
    void cancel();
    Routine browse(std::string address);
    void showFailure(const std::string& reason);
    void show(const Page& page);
    void addBlock(const Page::Block& block);
    void follow(const std::string& link);

    Ref<ScrollView> m_view;
    std::string m_address;
    HttpCall m_call;
    RoutineHandle m_browsing;
};

}  // namespace engine
