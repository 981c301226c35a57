#pragma once

#include "engine/render/sprite.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/preferred_size.h"

namespace engine {

/// A sprite over its node's rectangle, nine-sliced when the sprite has a border.
class Image : public Graphic, public PreferredSize {
public:
    /// From the left, from the bottom, clockwise from the top.
    enum class Fill { None, Horizontal, Vertical, Radial };

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> sprite);

    /// With no sprite, a solid image draws its plain colour and any other draws nothing.
    bool solid = false;
    /// Draws a sprite without a border as large as fits without stretching it, centred.
    bool keepAspect = false;
    Blend blend = Blend::Alpha;
    /// On, its alpha also fades what is laid on it (the rest of its node and the subtree), all as one picture: the
    /// mark on a round button comes and goes with it.
    bool fadesContent = false;
    /// A linear fill shortens a nine-sliced sprite, keeping both its ends, and cuts any other.
    Fill fill = Fill::None;
    /// From the right, from the top, counter-clockwise.
    bool fillReversed = false;

    float fillAmount() const { return m_fillAmount; }
    /// Kept within 0 to 1; NaN counts as 0.
    void setFillAmount(float amount) { m_fillAmount = clamp01(amount); }

    /// Gives the node the sprite's own size. Does nothing without a sprite.
    void setNativeSize();

    float preferredWidth() const override;
    float preferredHeight(float width) const override;
    void buildMesh(Mesh& mesh, const MeshContext& context) override;
    void inherit(DrawState& state) override;
    Color meshColor() const override;
    void copyFrom(const Component& source, const CloneMap& copies) override;

private:
    Rect drawnArea() const;
    Rect filledShares() const;

    std::shared_ptr<Sprite> m_sprite;
    float m_fillAmount = 1;
};

}  // namespace engine
