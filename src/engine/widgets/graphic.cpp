/*
 * Finds the graphics under a screen point by testing each drawn item's rectangle in its own space,
 * then reverses the drawing order.
 */
#include "engine/widgets/graphic.h"

#include "engine/core/registry.h"
#include "engine/render/draw_order.h"

namespace engine {

REGISTER_COMPONENT(Graphic, Drawable, hitTest);

std::vector<Ref<Graphic>> graphicsAt(Vec2 screenPoint) {
    std::vector<Ref<Graphic>> hits;
    for (const DrawItem& item : drawOrder()) {
        auto* graphic = dynamic_cast<Graphic*>(item.drawable);
        if (!graphic || !graphic->hitTest || !item.state.takesTaps || !item.state.clip.contains(screenPoint)) continue;
        // A transform flattened to zero area has no inverse to bring the point back with.
        if (item.toScreen.determinant() == 0) continue;
        if (graphic->node()->rect().contains(item.toScreen.inverse().apply(screenPoint))) hits.emplace_back(graphic);
    }
    std::ranges::reverse(hits);
    return hits;
}

}  // namespace engine
