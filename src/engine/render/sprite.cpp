#include "engine/render/sprite.h"

#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    if (!texture) throw std::invalid_argument("a sprite needs a texture");
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument(texture->name() + ": pixels per unit must be above 0");
    if (rect.empty()) rect = Rect::between({}, texture->size());
    return std::make_shared<Sprite>(texture->name(), texture, rect, pivot, pixelsPerUnit);
}

Rect Sprite::bounds() const {
    const Vec2 size = rect.size() / pixelsPerUnit;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 Sprite::uvAt(Vec2 shares) const {
    const Vec2 texel = rect.at({shares.x, 1 - shares.y});
    return {texel.x / texture->size().x, texel.y / texture->size().y};
}

}  // namespace engine
