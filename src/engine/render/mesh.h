#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;
struct Sprite;

enum class Blend { Alpha, Additive };

struct Vertex {
    Vec2 position;
    Color color;
    /// From the texture's top left corner, 0 to 1.
    Vec2 uv;
};

struct Quad {
    /// Top left, top right, bottom right, bottom left.
    std::array<Vertex, 4> corners;
    /// None draws plain colour. Whoever builds the quad keeps the texture alive for the frame.
    const Texture* texture = nullptr;
    Blend blend = Blend::Alpha;

    /// Shows `part` of the sprite (shares from its bottom left corner) on `area`.
    static Quad of(const Sprite* sprite, const Rect& area, Color color, const Rect& part = {0, 0, 1, 1});
    /// Shows `texels` (pixels from the texture's top left corner) on `area`.
    static Quad of(const Texture& texture, const Rect& texels, const Rect& area, Color color);

    Quad placed(const Affine& placement) const;
    /// Empty when a corner is not a finite number.
    Rect bounds() const;
};

using Mesh = std::vector<Quad>;

}  // namespace engine
