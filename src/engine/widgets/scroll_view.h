#pragma once

#include "engine/widgets/box.h"
#include "engine/widgets/input.h"
#include "engine/widgets/signal.h"

namespace engine {

/// Moves its content along one axis by drag, fling and wheel. Its node is the view. Code may also move the content
/// itself, however that is anchored.
class ScrollView : public Component, public DragHandler {
public:
    /// How far one notch of the wheel scrolls.
    static constexpr float WheelStep = 120;

    Ref<Node> content;
    /// Marks the position while the content is longer than the view.
    Ref<Node> bar;
    Axis axis = Axis::Vertical;
    /// Room before and after the content.
    Edges padding;
    bool inertia = true;

    /// How far the content is scrolled from its start, which is the top or the left.
    float offset() const;
    float maxOffset() const;
    /// Stops any movement. The offset is kept within the content as it is arranged now.
    void scrollTo(float offset);
    void scrollToStart() { scrollTo(0); }
    void scrollToEnd() { scrollTo(std::numeric_limits<float>::max()); }
    void scrollByWheel(float notches);
    /// In offset a second.
    float velocity() const { return m_velocity; }
    void stopMovement() { m_velocity = 0; }

    bool acceptsDrag(const PointerEvent& event) const override;
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;
    void copyFrom(const Component& source, const CloneMap& copies) override;

protected:
    void onLateUpdate() override;
    void onDisable() override;
    float viewLength() const { return along(node()->size(), axis); }
    /// For when the content grows before the view: neither a drag nor a fling notices.
    void shiftOffset(float distance);

private:
    void setOffset(float offset);
    float fingerAt(const PointerEvent& event) const;
    void glide(float seconds);
    void placeBar() const;

    bool m_dragging = false;
    /// While dragging: the offset minus the finger's place, and the offset of the frame before.
    float m_grip = 0, m_previousOffset = 0;
    float m_velocity = 0;
};

}  // namespace engine
