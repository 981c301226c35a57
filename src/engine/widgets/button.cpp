/*
 * Turns pointer events into press, release and click, and shows the state through the Image on the
 * same node. Down and up set and clear the pressed flag around a temporary change of scale, while
 * a click runs activate() before the click handlers. Pressing, releasing and setInteractable() go
 * through showState(), which swaps sprites and remembers the resting one. A toggle hooks into
 * activate() to flip itself.
 */
#include "engine/widgets/button.h"

#include "engine/widgets/image.h"

namespace engine {

REGISTER_COMPONENT(Button, Component, pressedScale, tinted, sound);
REGISTER_COMPONENT(Toggle, Button);

namespace {

constexpr Color PressedTint{0.8f, 0.8f, 0.8f}, DisabledTint{0.55f, 0.55f, 0.6f, 0.8f};

}  // namespace

void Button::setInteractable(bool interactable) {
    m_interactable = interactable;
    showState();
}

void Button::onPointerDown(const PointerEvent&) {
    if (!m_interactable || !allowsInteraction(*node())) return;
    m_pressed = true;
    m_restScale = node()->localScale();
    node()->setLocalScale(m_restScale * pressedScale);
    showState();
    onPress();
}

void Button::onPointerUp(const PointerEvent&) {
    // Does nothing unless a down was accepted. A button switched off in between still gets its
    // scale back and calls onRelease.
    if (!std::exchange(m_pressed, false)) return;
    // A scale that code set meanwhile stays.
    if (node()->localScale() == m_restScale * pressedScale) node()->setLocalScale(m_restScale);
    showState();
    onRelease();
}

void Button::onPointerClick(const PointerEvent&) {
    if (!m_interactable || !allowsInteraction(*node())) return;
    if (!sound.empty()) service<ButtonSounds>().play(sound);
    activate();
    onClick();
}

void Button::showState() {
    const Ref<Image> image = get<Image>();
    if (!image) return;
    const bool resting = m_interactable && !m_pressed;
    const std::shared_ptr<Sprite> special = resting ? nullptr : m_interactable ? pressedSprite : disabledSprite;
    // A sprite that code gave the image meanwhile is the resting one from now on.
    if (!m_specialSprite || image->sprite() != m_specialSprite) m_restSprite = image->sprite();
    // Kept for the next call to compare with. Set before the check above, it would let a pressed
    // sprite pass for the resting one.
    m_specialSprite = special;
    image->setSprite(special ? special : m_restSprite);
    if (tinted) image->tint = resting || special ? colors::White : m_interactable ? PressedTint : DisabledTint;
}

void Button::copyFrom(const Component& source, const CloneMap& copies) {
    const auto& original = static_cast<const Button&>(source);
    onClick.copyCalls(original.onClick, copies);
    onPress.copyCalls(original.onPress, copies);
    onRelease.copyCalls(original.onRelease, copies);
    pressedSprite = original.pressedSprite;
    disabledSprite = original.disabledSprite;
    m_interactable = original.m_interactable;
    m_restSprite = original.m_restSprite;
    m_specialSprite = original.m_specialSprite;
}

void Toggle::setOn(bool on, bool notify) {
    const bool changed = std::exchange(m_on, on) != on;
    if (onMark) onMark->setActive(on);
    if (offMark) offMark->setActive(!on);
    if (!changed) return;
    // Rivals go off before this one reports its change. One told to go off leaves its own rivals
    // alone, so two that name each other do not loop.
    for (const Ref<Toggle>& rival : rivals)
        if (on && rival) rival->setOn(false, notify);
    if (notify) onValueChanged(on);
}

// With rivals this is setOn(true) every time, so clicking one that is on changes nothing.
void Toggle::activate() { setOn(!m_on || !rivals.empty()); }

void Toggle::copyFrom(const Component& source, const CloneMap& copies) {
    Button::copyFrom(source, copies);
    const auto& original = static_cast<const Toggle&>(source);
    onValueChanged.copyCalls(original.onValueChanged, copies);
    onMark = copies(original.onMark);
    offMark = copies(original.offMark);
    rivals = copies(original.rivals);
    m_on = original.m_on;
}

}  // namespace engine
