/*
 * Builds sprites from a texture and an optional settings entry, and converts their pixels to world
 * units and texture coordinates. Loading goes through `create`, which checks the texture and scale
 * and settles the rectangle, so the border can only be checked after it.
 */
#include "engine/render/sprite.h"

#include "engine/assets/bundle.h"
#include "engine/core/json.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::load(Bundle& bundle, const std::string& entry) {
    const std::string name = assetNameOf(entry), settingsEntry = name + ".sprite";
    const Json settings =
        bundle.contains(settingsEntry) ? Json::parse(bundle.read(settingsEntry), settingsEntry) : Json();
    const Json pivot = settings["pivot"], edges = settings["border"];
    const auto sprite = create(bundle.load<Texture>(name), {}, {pivot[0].asFloat(0.5f), pivot[1].asFloat(0.5f)},
                               settings["pixelsPerUnit"].asFloat(100));
    sprite->border = {edges[0].asFloat(), edges[1].asFloat(), edges[2].asFloat(), edges[3].asFloat()};
    const auto [left, bottom, right, top] = sprite->border;
    // Opposite edges may meet but not overlap: in a picture 100 pixels wide, 60 and 40 pass, 60
    // and 41 throw.
    if (std::min({left, bottom, right, top}) < 0 || left + right > sprite->rect.width ||
        bottom + top > sprite->rect.height) {
        throw std::invalid_argument(settingsEntry + ": the border does not fit the picture");
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    if (!texture) throw std::invalid_argument("a sprite needs a texture");
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument(texture->name() + ": pixels per unit must be above 0");
    if (rect.empty()) rect = Rect::between({}, texture->size());
    return std::make_shared<Sprite>(texture->name(), texture, rect, pivot, pixelsPerUnit);
}

Rect Sprite::bounds() const {
    // 200 by 100 pixels at 100 a unit with a centred pivot give {-1, -0.5, 2, 1}.
    const Vec2 size = rect.size() / pixelsPerUnit;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 Sprite::uvAt(Vec2 shares) const {
    // Shares count upwards and texture rows downwards, hence the flip: with the whole texture, {0,
    // 0} gives {0, 1}.
    const Vec2 texel = rect.at({shares.x, 1 - shares.y});
    return {texel.x / texture->size().x, texel.y / texture->size().y};
}

}  // namespace engine
