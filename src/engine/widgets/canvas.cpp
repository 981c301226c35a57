/*
 * Fits the outermost canvas to the screen and hands the projection, layer and clip down to what is
 * drawn below it. fitToScreen() runs on enabling, on late update and when a running canvas changes
 * camera; it inverts the camera and parent transforms to find the placement. inherit() must use
 * the same camera, or the fitted node would miss the screen. The free functions convert points
 * through the projection that a node's drawing state gives.
 */
#include "engine/widgets/canvas.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/render/draw_order.h"

namespace engine {
namespace {

Affine projectionOf(const Node& node) { return drawStateOf(node).projectionFor(node); }

}  // namespace

REGISTER_COMPONENT(Canvas, Component, worldSpace);

void Canvas::setCamera(Ref<Camera> camera) {
    m_camera = std::move(camera);
    if (isRunning()) fitToScreen();
}

bool Canvas::isOutermost() const {
    const Node* parent = node()->parentNode();
    return !parent || !parent->getInParent<Canvas>();
}

float Canvas::scaleFactor() const {
    const Vec2 screen = service<Screen>().size;
    // The smaller ratio wins. If DesignSize is 720×1280, a 1080×2400 screen gives min(1.5, 1.875)
    // = 1.5, and the canvas becomes 720×1600 design pixels.
    return std::min(screen.x / Screen::DesignSize.x, screen.y / Screen::DesignSize.y);
}

void Canvas::fitToScreen() {
    if (worldSpace) return;
    Node& own = *node();
    if (!isOutermost()) {
        // One that covered the screen and was then put inside another covers that one.
        if (!std::exchange(m_fitted, false)) return;
        // The cleared m_fitted limits this to the first call after the move, so a placement given
        // later stays.
        own.setLocalScale(1);
        own.setAnchors({0, 0}, {1, 1});
        own.setOffsets({}, {});
        return;
    }
    m_fitted = true;
    const Rect screen = service<Screen>().area();
    const Affine parentToWorld = own.parentNode() ? own.parentNode()->worldTransform() : Affine{};
    const Affine screenToParent = (Camera::projectionOf(m_camera) * parentToWorld).inverse();
    const Vec3 scale{Vec2{screenToParent.xAxis.x, screenToParent.yAxis.y} * scaleFactor(), 1};
    // Puts the pivot at its own share of the screen and keeps z, which fitting does not concern.
    const Vec3 position{screenToParent.apply(screen.at(own.pivot())), own.localPosition().z};
    own.setSize(screen.size() / scaleFactor());
    // Setting either would make the whole subtree work out its placement again.
    if (own.localScale() != scale) own.setLocalScale(scale);
    if (own.localPosition() != position) own.setLocalPosition(position);
}

void Canvas::inherit(DrawState& state) {
    if (!state.inCanvas) {
        state.worldToScreen = worldSpace && !m_camera ? state.projectionFor(*node()) : Camera::projectionOf(m_camera);
        state.inCanvas = true;
        state.layer = SortingLayer::UI;
    } else if (hasOwnSorting()) {
        state.clip = service<Screen>().area();
    }
    // Comes last, so that the UI layer set above is only a default for the canvas's own sorting to
    // replace.
    applySorting(state);
}

void Canvas::copyFrom(const Component& source, const CloneMap& copies) {
    SortedPart::copyFrom(source, copies);
    const auto& original = static_cast<const Canvas&>(source);
    m_camera = copies(original.m_camera);
    m_match = original.m_match;
    m_fitted = original.m_fitted;
}

void Canvas::onEnable() { fitToScreen(); }

void Canvas::onLateUpdate() { fitToScreen(); }

Vec2 screenToWorld(const Node& node, Vec2 screenPoint) { return projectionOf(node).inverse().apply(screenPoint); }

Vec2 screenToLocal(const Node& node, Vec2 screenPoint) { return node.toLocal(screenToWorld(node, screenPoint)); }

Vec2 localToScreen(const Node& node, Vec2 localPoint) { return projectionOf(node).apply(node.toWorld(localPoint)); }

Rect screenRect(const Node& node) { return (projectionOf(node) * node.worldTransform()).bounds(node.rect()); }

}  // namespace engine
