#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Bundle;
class Texture;

/// Widths in pixels of the edges that do not stretch.
struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool operator==(const Border&) const = default;
};

/// A part of a texture with a pivot and a size in the world.
struct Sprite {
    static constexpr std::array extensions{".png"};
    static std::shared_ptr<Sprite> load(Bundle& bundle, const std::string& entry);
    /// An empty `rect` takes the whole texture.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect = {}, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);

    std::string name;
    std::shared_ptr<Texture> texture;
    /// In pixels from the texture's top left corner.
    Rect rect;
    /// In shares of the rectangle from its bottom left corner.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Border border;

    /// In world units around the pivot.
    Rect bounds() const;
    /// In design pixels: a sprite of 200 pixels a unit is drawn at half its pixel size in a canvas.
    Vec2 nativeSize() const { return rect.size() * designPixelsPerTexel(); }
    float designPixelsPerTexel() const { return 100 / pixelsPerUnit; }
    /// The texture coordinates of the point at these shares of the sprite, from its bottom left corner.
    Vec2 uvAt(Vec2 shares) const;
};

}  // namespace engine
