/*
 * Turns a sprite into quads for drawing, or into a clip rectangle for the draw state. Both take
 * their outline from the sprite's bounds, and without a sprite both do nothing.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/registry.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer, Renderer, flipX, flipY, blend, textureOffset);
REGISTER_COMPONENT(SpriteMask, Component);

void SpriteRenderer::buildMesh(Mesh& mesh, const MeshContext&) {
    if (!m_sprite) return;
    const Rect bounds = m_sprite->bounds();
    const Affine flip = Affine::of({}, 0, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    // Subtracting the floor leaves a fraction from 0 up to 1 for negative offsets as well: -0.25
    // becomes 0.75.
    const Vec2 offset{textureOffset.x - std::floor(textureOffset.x), textureOffset.y - std::floor(textureOffset.y)};
    // The shifted picture and its repeats can meet the outline in up to four pieces. With an
    // offset of {0.25, 0}, the first tile fills 0 to 0.75 across from the picture's 0.25 to 1, and
    // the second fills 0.75 to 1 from its 0 to 0.25.
    for (const Vec2 tile : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        const Vec2 corner = tile - offset;
        const Rect shown = Rect{corner.x, corner.y, 1, 1}.intersection({0, 0, 1, 1});
        if (shown.empty()) continue;
        const Rect area = Rect::between(bounds.at(shown.min()), bounds.at(shown.max()));
        const Rect part = Rect::between(shown.min() - corner, shown.max() - corner);
        // The flip comes after the slicing, so it mirrors the scrolled picture as a whole, around
        // the pivot.
        mesh.push_back(Quad::of(m_sprite.get(), area, colors::White, part).placed(flip));
        mesh.back().blend = blend;
    }
}

void SpriteRenderer::copyFrom(const Component& source, const CloneMap& copies) {
    Renderer::copyFrom(source, copies);
    // The copy shares the sprite, which is not among the fields registered above.
    m_sprite = static_cast<const SpriteRenderer&>(source).m_sprite;
}

void SpriteMask::inherit(DrawState& state) {
    if (sprite) state.clipTo(*node(), sprite->bounds());
}

void SpriteMask::copyFrom(const Component& source, const CloneMap&) {
    sprite = static_cast<const SpriteMask&>(source).sprite;
}

}  // namespace engine
