#pragma once

#include "engine/widgets/input.h"
#include "engine/widgets/signal.h"

namespace engine {

struct Sprite;

/// Where the game plays the sound that a clicked button names: service<ButtonSounds>().
struct ButtonSounds {
    Event<const std::string&> play;
};

/// Its look is that of the Image on its node, if there is one.
class Button : public Component, public PointerHandler {
public:
    Signal<> onClick, onPress, onRelease;
    std::shared_ptr<Sprite> pressedSprite, disabledSprite;
    float pressedScale = 1;
    /// Whether a state without a sprite of its own darkens the picture.
    bool tinted = true;
    std::string sound;

    /// A button that is not interactable still stops taps.
    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable);

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;
    void copyFrom(const Component& source, const CloneMap& copies) override;

protected:
    /// Before the click handlers.
    virtual void activate() {}

private:
    void onCreate() override { showState(); }
    void showState();

    bool m_interactable = true, m_pressed = false;
    Vec3 m_restScale;
    std::shared_ptr<Sprite> m_restSprite, m_specialSprite;
};

/// A button that flips, and shows one of two marks.
class Toggle final : public Button {
public:
    Signal<bool> onValueChanged;
    Ref<Node> onMark, offMark;
    /// The other toggles that go off when this one goes on. While there are any, a click cannot switch it off.
    std::vector<Ref<Toggle>> rivals;

    bool isOn() const { return m_on; }
    void setOn(bool on, bool notify = true);

    void copyFrom(const Component& source, const CloneMap& copies) override;

private:
    void activate() override;

    bool m_on = false;
};

}  // namespace engine
