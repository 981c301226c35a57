#pragma once

#include <optional>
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

    /// An empty address gives an empty page. A page that cannot be loaded shows why, and a link to try again. Refreshes
    /// are followed without end; one that fails or meets a redirect loop leaves its page on screen, unless that has
    /// nothing to read.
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
    /// Shows the page at `address` and follows its refreshes.
    Routine browse(std::string address);
    /// The page at `address` after its redirects; nothing when a listener loaded another page meanwhile. Throws for a
    /// page that cannot be shown.
    Task<std::optional<Page>> fetch(std::string address);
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
