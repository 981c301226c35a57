/*
 * Works out a drawable's place in the drawing order and on the screen, and how clips and opacity
 * build up in the state handed down the tree. Placing applies the drawable's own sorting first,
 * then gives the transform from its mesh to screen pixels.
 */
#include "engine/render/drawable.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"

namespace engine {

REGISTER_COMPONENT(Drawable, Component, tint);
REGISTER_COMPONENT(Renderer, Drawable);
REGISTER_COMPONENT(MeshModifier, Component);

SortingLayer parseSortingLayer(std::string_view name) {
    // Must list the names in the enumerators' order, because the index found is cast to the layer:
    // "UI" at index 2 gives SortingLayer::UI.
    constexpr std::array<std::string_view, 5> Names{"Background", "Default", "UI", "Popup", "Overlay"};
    const auto found = std::ranges::find(Names, name);
    if (found == Names.end()) throw std::invalid_argument(fmt::format("\"{}\" is not a sorting layer", name));
    return SortingLayer(found - Names.begin());
}

void SortedPart::applySorting(DrawState& state) const {
    state.layer = m_layer.value_or(state.layer);
    state.order = m_order.value_or(state.order);
}

void SortedPart::copyFrom(const Component& source, const CloneMap&) {
    const auto& original = static_cast<const SortedPart&>(source);
    m_layer = original.m_layer;
    m_order = original.m_order;
}

Affine Drawable::place(DrawState& state) const {
    applySorting(state);
    // An empty clip makes drawScene skip a drawable that needs a canvas but has none above it.
    if (!state.inCanvas) state.clip = {};
    return state.worldToScreen * node()->worldTransform();
}

Affine Drawable::placeInWorld(DrawState& state) const {
    applySorting(state);
    const Affine toScreen = state.projectionFor(*node()) * node()->worldTransform();
    if (state.inCanvas) return toScreen * Affine::of({}, 0, Vec2{1, 1} * Screen::DesignPixelsPerUnit);
    // A NaN would break the ordering that the sort in drawOrder relies on, so the inherited depth
    // stays instead.
    if (const float depth = node()->worldPosition().z; !std::isnan(depth)) state.depth = depth;
    return toScreen;
}

void Drawable::copyFrom(const Component& source, const CloneMap& copies) {
    SortedPart::copyFrom(source, copies);
    m_color = static_cast<const Drawable&>(source).m_color;
}

// Compares bounding boxes with the clip and ignores opacity, so a fully faded renderer can still
// count as visible.
bool Renderer::isVisible() {
    if (!isRunning()) return false;
    DrawState state = drawStateOf(*node());
    const Affine toScreen = place(state);
    Mesh mesh;
    buildMesh(mesh, {toScreen});
    return std::ranges::any_of(
        mesh, [&](const Quad& quad) { return !quad.placed(toScreen).bounds().intersection(state.clip).empty(); });
}

Affine DrawState::projectionFor(const Node& node) const {
    return inCanvas ? worldToScreen : Camera::projectionOf(Camera::seeing(node.layer));
}

void DrawState::clipTo(const Node& node, const Rect& local) {
    clip = clip.intersection((projectionFor(node) * node.worldTransform()).bounds(local));
}

void DrawState::fade(const Component& source, float share, bool asOnePicture) {
    // At full opacity the picture would look the same as its parts drawn straight on the screen.
    if (asOnePicture && share < 1 && pictureDepth < MaxPictureDepth) {
        // The opacity gathered so far moves into the picture, so it must be read before the reset
        // to 1. With alpha 0.8 and share 0.5, the picture is laid at 0.4 and its parts start again
        // at 1.
        pictures.at(std::size_t(pictureDepth++)) = {&source, alpha * share};
        picture = &source;
        pictureAlpha *= alpha * share;
        alpha = 1;
    } else {
        alpha *= share;
    }
}

}  // namespace engine
