/*
 * Turns the node tree into a back-to-front list of drawables and feeds their meshes to a draw
 * list. A depth-first walk gives each node its own copy of the parent's state, lets the node's
 * enabled parts change it, and records an item for each enabled drawable. Sorting then settles the
 * order, and the scene is filled in that order, with pictures opened and closed as the nesting
 * changes.
 */
#include "engine/render/draw_order.h"

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

DrawState screenState() { return {.clip = service<Screen>().area()}; }

/// Returns whether the node has any part that drawing cares about.
bool inheritFrom(const Node& node, DrawState& state) {
    bool found = false;
    for (const auto& component : node.components()) {
        auto* part = component->enabled() ? dynamic_cast<DrawPart*>(component.get()) : nullptr;
        if (!part) continue;
        part->inherit(state);
        found = true;
    }
    return found;
}

void collect(const Node& node, DrawState state, std::vector<DrawItem>& items) {
    // All parts of the node change the state before any drawable is recorded, so a fade listed
    // after a drawable still dims it.
    if (inheritFrom(node, state)) {
        for (const auto& component : node.components()) {
            auto* drawable = component->enabled() ? dynamic_cast<Drawable*>(component.get()) : nullptr;
            if (!drawable) continue;
            DrawItem& item = items.emplace_back(drawable, state);
            // Changes the item's own copy of the state, so a drawable's own sorting reaches
            // neither its siblings nor its children.
            item.toScreen = drawable->place(item.state);
            item.treeOrder = items.size();
        }
    }
    for (const auto& child : node.childNodes()) {
        if (child->activeSelf()) collect(*child, state, items);
    }
}

void buildModifiedMesh(const DrawItem& item, Mesh& mesh) {
    item.drawable->buildMesh(mesh, {item.toScreen});
    for (const auto& component : item.drawable->node()->components()) {
        if (component.get() == item.drawable || !component->enabled()) continue;
        if (auto* modifier = dynamic_cast<MeshModifier*>(component.get())) modifier->modifyMesh(mesh);
    }
}

}  // namespace

std::vector<DrawItem> drawOrder() {
    std::vector<DrawItem> items;
    collect(Engine::current().tree(), screenState(), items);
    // Depth is negated to put the farthest first: 5 becomes -5 and sorts before -2. The tree order
    // is unique, so the unstable sort still gives one fixed result.
    const auto key = [](const DrawItem& item) {
        return std::tuple(item.state.layer, item.state.order, -item.state.depth, item.treeOrder);
    };
    if (!std::ranges::is_sorted(items, {}, key)) std::ranges::sort(items, {}, key);
    return items;
}

DrawState drawStateOf(const Node& node) {
    DrawState state = node.parentNode() ? drawStateOf(*node.parentNode()) : screenState();
    inheritFrom(node, state);
    return state;
}

void drawScene(DrawList& list) {
    list.begin(service<Screen>().size);
    Mesh mesh;
    // The pictures open in the list, outermost first. The parts of a picture follow one another unless one of them
    // has a drawing order of its own; then the picture ends there and another begins after it.
    std::vector<const Component*> open;
    for (const DrawItem& item : drawOrder()) {
        Color color = item.drawable->meshColor() * item.drawable->tint;
        color.a *= item.state.alpha;
        if (color.a <= 0 || item.state.pictureAlpha <= 0 || item.state.clip.empty()) continue;
        const auto levels = std::span(item.state.pictures).first(std::size_t(item.state.pictureDepth));
        // Finds how many levels the two stacks share. With A, B open and A, C wanted, one picture
        // ends, B is erased, and only C begins.
        const auto shared = std::ranges::mismatch(open, levels, {}, {}, &DrawState::PictureLevel::source).in1;
        for (auto count = open.end() - shared; count > 0; --count) list.endPicture();
        open.erase(shared, open.end());
        for (const DrawState::PictureLevel& level : levels.subspan(open.size())) {
            list.beginPicture(level.alpha);
            open.push_back(level.source);
        }
        mesh.clear();
        if (guard("drawing", [&] { buildModifiedMesh(item, mesh); }))
            list.add(mesh, item.toScreen, color, item.state.clip);
    }
    for (std::size_t count = open.size(); count > 0; --count) list.endPicture();
    list.findCovered();
}

}  // namespace engine
