#pragma once

#include "engine/widgets/input.h"
#include "engine/widgets/signal.h"

namespace engine {

/// A horizontal slider; without a handle and not interactable, a gauge.
class Slider final : public Component, public PointerHandler, public DragHandler {
public:
    Signal<float> onValueChanged;
    /// Each is anchored at the value's share of its own parent's width.
    Ref<Node> fill, handle;
    bool wholeNumbers = false, interactable = true;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    void setRange(float min, float max);
    float value() const { return m_value; }
    /// Clamped to the range; NaN counts as the minimum.
    void setValue(float value, bool notify = true);
    /// From 0 to 1.
    float normalizedValue() const { return clamp01((m_value - m_min) / (m_max - m_min)); }

    void onPointerDown(const PointerEvent& event) override { follow(event); }
    bool acceptsDrag(const PointerEvent&) const override { return interactable; }
    void onDrag(const PointerEvent& event) override { follow(event); }
    void copyFrom(const Component& source, const CloneMap& copies) override;

private:
    void follow(const PointerEvent& event);
    void showValue() const;

    float m_min = 0, m_max = 1, m_value = 0;
};

}  // namespace engine
