/*
 * Edits one line of UTF-8 text whose offsets count bytes, while its limit counts characters.
 * Typed, deleted and set text all pass through replace, which filters it, stores it, moves the
 * caret and then reports a change. placeCaret restarts the blink and calls show, which refits the
 * label. Text still being composed stays apart from the stored text until onText or a focus change
 * commits it.
 */
#include "engine/widgets/input_field.h"

#include "engine/widgets/text.h"

namespace engine {

REGISTER_COMPONENT(InputField, Component, label, placeholder, caret, characterLimit, interactable);

namespace {

constexpr double BlinkSeconds = 1;
constexpr float CaretWidth = 2;

// In UTF-8 a continuation byte is 10xxxxxx: 0xA9 gives 0x80 here, the lead byte 0xC3 gives 0xC0.
bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// In the bytes C3 A9 61, 0 steps to 2 and 2 to 3; the end stays the end.
size_t nextCharacter(std::string_view text, size_t at) {
    if (at < text.size()) ++at;
    while (at < text.size() && continuesCharacter(text[at])) ++at;
    return at;
}

size_t previousCharacter(std::string_view text, size_t at) {
    if (at > 0) --at;
    while (at > 0 && continuesCharacter(text[at])) --at;
    return at;
}

int countCharacters(std::string_view text) { return int(std::ranges::count_if(text, std::not_fn(continuesCharacter))); }

}  // namespace

void InputField::setText(std::string_view text) { replace(0, m_text.size(), text); }

void InputField::focus() {
    if (interactable && isRunning()) service<Input>().setFocus(this);
}

void InputField::onPointerDown(const PointerEvent& event) {
    if (!allowsInteraction(*node())) return;
    focus();
    // Label offsets count from the first shown character. While composing they would also count
    // bytes that m_text does not hold.
    if (m_focused && m_composition.empty())
        placeCaret(m_firstShown + label->offsetAt(event.localPoint(*label->node())));
}

void InputField::onText(std::string_view text) {
    // Cleared first, since replace redraws and would show the composed text beside the committed
    // one.
    m_composition.clear();
    replace(m_caret, m_caret, text);
}

void InputField::onComposition(std::string_view text) {
    m_composition = text;
    // The caret stays put; the call is for the redraw and the restarted blink.
    placeCaret(m_caret);
}

void InputField::onKey(Key key) {
    // While composing, the keys belong to the input method.
    if (!m_composition.empty()) return;
    switch (key) {
        case Key::Backspace: return replace(previousCharacter(m_text, m_caret), m_caret, {});
        case Key::Delete: return replace(m_caret, nextCharacter(m_text, m_caret), {});
        case Key::Left: return placeCaret(previousCharacter(m_text, m_caret));
        case Key::Right: return placeCaret(nextCharacter(m_text, m_caret));
        case Key::Home: return placeCaret(0);
        case Key::End: return placeCaret(m_text.size());
        case Key::Enter: return onSubmit(std::string(m_text));
        case Key::Escape: return service<Input>().setFocus({});
        default: return;
    }
}

void InputField::onFocusChanged(bool focused) {
    // Set before replace, because show reads it.
    m_focused = focused;
    // Korean keeps its last syllable in composition; a tap on "send" must not lose it.
    replace(m_caret, m_caret, std::exchange(m_composition, {}));
}

void InputField::onLateUpdate() {
    if (!m_focused) return;
    caret->setActive(std::fmod(frameClock().realTime - m_lastEdit, BlinkSeconds) < BlinkSeconds / 2);
}

void InputField::onDisable() {
    if (m_focused) service<Input>().setFocus({});
}

// Needs from <= to <= the text's size, both at character starts. m_text stays untouched until the
// loop ends, so `added` may be a view of it.
void InputField::replace(size_t from, size_t to, std::string_view added) {
    std::string kept = m_text.substr(0, from);
    const std::string tail = m_text.substr(to);
    int count = countCharacters(kept) + countCharacters(tail);
    // With a limit of 5 and 3 characters kept, a paste adds its first 2 allowed ones. Text already
    // over the limit is not cut.
    for (size_t at = 0; at < added.size() && (characterLimit <= 0 || count < characterLimit);) {
        const std::string_view character = added.substr(at, nextCharacter(added, at) - at);
        at += character.size();
        // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
        // control characters.
        if (static_cast<unsigned char>(character.front()) < ' ' || character.front() == '\x7f') continue;
        kept += character;
        ++count;
    }
    const bool changed = std::exchange(m_text, kept + tail) != kept + tail;
    // The caret and label are settled before listeners run, so a listener may call setText itself.
    placeCaret(kept.size());
    if (changed) onValueChanged(std::string(m_text));
}

void InputField::placeCaret(size_t offset) {
    m_caret = std::min(offset, m_text.size());
    m_lastEdit = frameClock().realTime;
    show();
}

void InputField::show() {
    const std::string whole = std::string(m_text).insert(m_caret, m_composition);
    const size_t caretAt = m_caret + m_composition.size();
    const float room = label->node()->size().x;
    // Measures by setting the label, so the last range tried is the one left on display. An empty
    // range always fits, which ends both loops below.
    const auto fits = [&](size_t from, size_t to) {
        label->setText(std::string_view(whole).substr(from, to - from));
        return from == to || room <= 0 || label->preferredWidth() <= room;
    };
    // With room for 5 equal letters and the caret at 7 of "abcdefgh", the start moves to 2 and the
    // end back to 7, showing "cdefg".
    m_firstShown = 0;
    while (m_focused && !fits(m_firstShown, caretAt)) m_firstShown = nextCharacter(whole, m_firstShown);
    size_t end = whole.size();
    while (!fits(m_firstShown, end)) end = previousCharacter(whole, end);

    if (placeholder) placeholder->setActive(whole.empty());
    caret->setActive(m_focused);
    if (!m_focused) return;
    const Rect place = label->caretAt(caretAt - m_firstShown);
    caret->setSize({CaretWidth, place.height});
    caret->setLocalPosition(place.center());
}

void InputField::copyFrom(const Component& source, const CloneMap& copies) {
    const auto& original = static_cast<const InputField&>(source);
    onValueChanged.copyCalls(original.onValueChanged, copies);
    onSubmit.copyCalls(original.onSubmit, copies);
    m_text = original.m_text;
}

}  // namespace engine
