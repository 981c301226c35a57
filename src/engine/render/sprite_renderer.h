#pragma once

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }

    bool flipX = false, flipY = false;
    Blend blend = Blend::Alpha;
    /// Scrolls the picture within its own outline, wrapping round; in shares of the sprite.
    Vec2 textureOffset;

    void buildMesh(Mesh& mesh, const MeshContext& context) override;
    void copyFrom(const Component& source, const CloneMap& copies) override;

private:
    std::shared_ptr<Sprite> m_sprite;
};

/// Cuts what is drawn on and below its node to the rectangle that its sprite would cover.
class SpriteMask : public DrawPart {
public:
    std::shared_ptr<Sprite> sprite;

    void inherit(DrawState& state) override;
    void copyFrom(const Component& source, const CloneMap& copies) override;
};

}  // namespace engine
