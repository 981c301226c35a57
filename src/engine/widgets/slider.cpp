/*
 * Converts between a value in a range and the place of a fill and handle. Pointer input and code
 * both go through setValue, which rounds, limits, redraws and then reports a real change.
 */
#include "engine/widgets/slider.h"

namespace engine {

REGISTER_COMPONENT(Slider, Component, fill, handle, wholeNumbers, interactable);

void Slider::setRange(float min, float max) {
    m_min = min;
    m_max = std::max(min, max);
    // Brings the old value into the new range, which may notify.
    setValue(m_value);
}

void Slider::setValue(float value, bool notify) {
    if (wholeNumbers) value = std::round(value);
    // Limits after rounding, so 2.7 in a range up to 2.5 ends at 2.5. Written this way, NaN falls
    // to the minimum.
    value = value > m_min ? std::min(value, m_max) : m_min;
    const bool changed = std::exchange(m_value, value) != value;
    showValue();
    if (changed && notify) onValueChanged(value);
}

void Slider::follow(const PointerEvent& event) {
    if (!interactable || !allowsInteraction(*node())) return;
    const Ref<Node>& moving = handle ? handle : fill;
    Node& track = moving ? *moving->parent() : *node();
    // On a track from -100 with width 200, a finger at 50 gives 0.75, or 7.5 in a range of 0 to
    // 10.
    setValue(mix(m_min, m_max, clamp01((event.localPoint(track).x - track.rect().x) / track.size().x)));
}

void Slider::showValue() const {
    const float share = normalizedValue();
    // Anchors are shares of the parent, so the fill keeps its proportion when the track is
    // resized.
    if (fill) fill->setAnchors({0, fill->anchorMin().y}, {share, fill->anchorMax().y});
    if (!handle) return;
    handle->setAnchors({share, handle->anchorMin().y}, {share, handle->anchorMax().y});
    handle->setAnchoredPosition({0, handle->anchoredPosition().y});
}

void Slider::copyFrom(const Component& source, const CloneMap& copies) {
    const auto& original = static_cast<const Slider&>(source);
    onValueChanged.copyCalls(original.onValueChanged, copies);
    m_min = original.m_min;
    m_max = original.m_max;
    m_value = original.m_value;
}

}  // namespace engine
