/*
 * Turns a node's anchors, pivot, offsets, scale and turn into its size and its local and world
 * transforms. Setters write m_place, then call rectChanged where the size may change, or
 * markWorldStale where it can't. Sizes are pushed down to the children at once, while world
 * transforms are only marked stale and worked out from the parent's when next asked for.
 */
#include "engine/core/node.h"

namespace engine {

Vec2 Node::anchorPoint() const {
    if (!m_parent) return {};
    return m_parent->rect().at(m_place.anchorMin + (m_place.anchorMax - m_place.anchorMin) * m_place.pivot);
}

Vec2 Node::anchorSpan() const { return m_parent ? m_parent->m_size * (m_place.anchorMax - m_place.anchorMin) : Vec2{}; }

void Node::setLocalPosition(Vec3 position) {
    m_place.depth = position.z;
    setAnchoredPosition(position.xy() - anchorPoint());
}

void Node::setLocalScale(Vec3 scale) {
    m_place.scale = scale;
    markWorldStale();
}

void Node::setLocalRotation(Vec3 degrees) {
    m_place.rotation = degrees;
    markWorldStale();
}

Vec3 Node::worldPosition() const {
    float depth = 0;
    for (const Node* node = this; node; node = node->m_parent) depth += node->m_place.depth;
    return {worldTransform().origin, depth};
}

void Node::setWorldPosition(Vec3 position) {
    // Needs a parent. Depths add up, so a target depth of 5 under a parent at 3 gives this node 2.
    setLocalPosition({m_parent->toLocal(position.xy()), position.z - m_parent->worldPosition().z});
}

Affine Node::localTransform() const {
    Affine local = Affine::of({}, m_place.rotation.z, m_place.scale.xy());
    if (m_place.rotation.x != 0 || m_place.rotation.y != 0) {
        const Vec2 facing{std::cos(m_place.rotation.y * DegreesToRadians),
                          std::cos(m_place.rotation.x * DegreesToRadians)};
        // Multiplied from the left, so it narrows the already turned node along the parent's axes:
        // 60 degrees about Y halve its X extent, 180 mirror it.
        local = Affine::of({}, 0, facing) * local;
    }
    local.origin = localPosition().xy();
    return local;
}

void Node::placeInWorld(const Affine& world, float depth) {
    const Affine local = m_parent->worldTransform().inverse() * world;
    // A collapsed node or parent tells nothing about scale and turn.
    if (local.determinant() != 0) {
        // A mirror is kept as a negative X scale: axes (-2, 0) and (0, 3) give width -2, along (1,
        // 0), no turn and scale (-2, 3).
        const float width = local.determinant() < 0 ? -local.xAxis.length() : local.xAxis.length();
        const Vec2 along = local.xAxis / width;
        m_place.scale = {width, local.yAxis.length(), m_place.scale.z};
        m_place.rotation = {0, 0, std::atan2(along.y, along.x) / DegreesToRadians};
    }
    // Also marks the transform stale for the scale and turn written above.
    setWorldPosition({world.origin, depth});
}

void Node::setAnchors(Vec2 low, Vec2 high) {
    m_place.anchorMin = low;
    m_place.anchorMax = high;
    rectChanged();
}

void Node::setPivot(Vec2 pivot) {
    m_place.pivot = pivot;
    rectChanged(true);
}

void Node::setAnchoredPosition(Vec2 position) {
    m_place.anchoredPosition = position;
    markWorldStale();
}

void Node::setSizeDelta(Vec2 delta) {
    if (delta == m_place.sizeDelta) return;
    m_place.sizeDelta = delta;
    rectChanged();
}

void Node::setOffsets(Vec2 low, Vec2 high) {
    setSizeDelta(high - low);
    // Reads the new sizeDelta, so it comes second: offsets 10 and 30 with pivot 0.5 give delta 20
    // and position 20.
    setAnchoredPosition(low + m_place.sizeDelta * m_place.pivot);
}

void Node::copyPlacement(const Node& other) {
    m_place = other.m_place;
    rectChanged(true);
}

void Node::rectChanged(bool pivotMoved) {
    markWorldStale();
    const Vec2 size = anchorSpan() + m_place.sizeDelta;
    // A moved pivot shifts the origin of the children's anchor points, so they are visited even at
    // an unchanged size.
    if (size == m_size && !pivotMoved) return;
    if (std::exchange(m_size, size) != size) markLayoutDirty();
    for (const auto& node : m_children) node->rectChanged();
}

// A stale node's descendants are all stale, which ends the walk early.
void Node::markWorldStale() {
    if (std::exchange(m_worldStale, true)) return;
    for (const auto& node : m_children) node->markWorldStale();
}

void Node::refreshWorld() const {
    // Refreshes the ancestors first, so a fresh node never sits below a stale one; markWorldStale
    // relies on that.
    m_world = m_parent ? m_parent->worldTransform() * localTransform() : localTransform();
    m_worldStale = false;
}

}  // namespace engine
