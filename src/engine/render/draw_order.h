#pragma once

#include <vector>

#include "engine/render/drawable.h"

namespace engine {

class DrawList;

struct DrawItem {
    /// Good until the frame's destructions.
    Drawable* drawable = nullptr;
    DrawState state;
    /// From the drawable's mesh (for a graphic: its node's space) to screen pixels.
    Affine toScreen;
    std::size_t treeOrder = 0;
};

/// Everything shown, from back to front. Hidden subtrees are not entered.
std::vector<DrawItem> drawOrder();
/// The state that a node's drawables inherit, whether it is shown or not.
DrawState drawStateOf(const Node& node);

/// Fills the list with the whole picture, what opaque pictures hide marked as such.
void drawScene(DrawList& list);

}  // namespace engine
