/*
 * Builds the quads that meshes are made of, moves them and measures them. Positions run upwards
 * while texture coordinates run down from the top, so an area's upper edge is paired with the
 * smaller v.
 */
#include "engine/render/mesh.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

Quad upright(const Texture* texture, const Rect& area, Color color, Vec2 uvTopLeft, Vec2 uvBottomRight) {
    const Vec2 high = area.max();
    return {{{{{area.x, high.y}, color, uvTopLeft},
              {high, color, {uvBottomRight.x, uvTopLeft.y}},
              {{high.x, area.y}, color, uvBottomRight},
              {{area.x, area.y}, color, {uvTopLeft.x, uvBottomRight.y}}}},
            texture};
}

}  // namespace

Quad Quad::of(const Sprite* sprite, const Rect& area, Color color, const Rect& part) {
    if (!sprite) return upright(nullptr, area, color, {}, {});
    // `part` is measured from the bottom left, so its top left corner is at {0, 1} and its bottom
    // right at {1, 0}.
    return upright(sprite->texture.get(), area, color, sprite->uvAt(part.at({0, 1})), sprite->uvAt(part.at({1, 0})));
}

Quad Quad::of(const Texture& texture, const Rect& texels, const Rect& area, Color color) {
    // The size of one texel as a share of the texture: on a 256-pixel side, texel 64 lands at
    // 0.25.
    const Vec2 texel{1 / texture.size().x, 1 / texture.size().y};
    return upright(&texture, area, color, texels.min() * texel, texels.max() * texel);
}

Quad Quad::placed(const Affine& placement) const {
    Quad quad = *this;
    for (Vertex& corner : quad.corners) corner.position = placement.apply(corner.position);
    return quad;
}

Rect Quad::bounds() const {
    Vec2 low = corners[0].position, high = low;
    for (const Vertex& corner : corners) {
        const auto [x, y] = corner.position;
        // One test serves both coordinates, since an infinity or NaN in either makes the sum
        // non-finite.
        if (!std::isfinite(x + y)) return {};
        low = {std::min(low.x, x), std::min(low.y, y)};
        high = {std::max(high.x, x), std::max(high.y, y)};
    }
    return Rect::between(low, high);
}

}  // namespace engine
