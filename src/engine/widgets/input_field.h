#pragma once

#include "engine/widgets/input.h"
#include "engine/widgets/signal.h"

namespace engine {

class Text;

/// One line of typed text. A tap gives it the keyboard.
class InputField final : public Component, public PointerHandler, public KeyboardHandler {
public:
    /// Submit is the Enter key.
    Signal<const std::string&> onValueChanged, onSubmit;
    Ref<Text> label;
    /// The caret is a child of the label.
    Ref<Node> placeholder, caret;
    /// In characters; 0 for no limit.
    int characterLimit = 0;
    bool interactable = true;

    const std::string& text() const { return m_text; }
    /// Control characters, and what passes the limit, are dropped.
    void setText(std::string_view text);
    bool focused() const { return m_focused; }
    void focus();

    void onPointerDown(const PointerEvent& event) override;
    void onText(std::string_view text) override;
    void onComposition(std::string_view text) override;
    void onKey(Key key) override;
    void onFocusChanged(bool focused) override;
    void copyFrom(const Component& source, const CloneMap& copies) override;

private:
    void onCreate() override { show(); }
    void onLateUpdate() override;
    void onDisable() override;
    void replace(size_t from, size_t to, std::string_view added);
    void placeCaret(size_t offset);
    void show();

    std::string m_text, m_composition;
    /// Byte offsets. The label shows the text from `m_firstShown` on, so that the caret stays in sight.
    size_t m_caret = 0, m_firstShown = 0;
    bool m_focused = false;
    double m_lastEdit = 0;
};

}  // namespace engine
