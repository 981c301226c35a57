#pragma once

#include "engine/render/camera.h"
#include "engine/render/drawable.h"

namespace engine {

/// The top of a tree of graphics, which are drawn in tree order at its sorting layer ("UI" unless set) and order.
/// The outermost canvas sizes and places its node so that it covers the screen in design pixels. One inside another
/// only gives its subtree a place in the drawing order, free of the masks above, once its layer or order is set.
class Canvas : public SortedPart {
public:
    /// None: a default view at the origin, 100 design pixels to the world unit on a 720×1280 screen.
    const Ref<Camera>& camera() const { return m_camera; }
    void setCamera(Ref<Camera> camera);

    /// Asks to keep the design width (0) or height (1). Only recorded: the scale always keeps whichever of the two
    /// leaves the whole design area on the screen, since any other choice would cut a layout off.
    float match() const { return m_match; }
    void setMatch(float match) { m_match = clamp01(match); }

    /// A world canvas keeps the place and size that its node is given, like a sprite.
    bool worldSpace = false;

    bool isOutermost() const;
    /// Screen pixels to one design pixel.
    float scaleFactor() const;
    /// Done for every shown canvas each frame, and when it is shown.
    void fitToScreen();

    void inherit(DrawState& state) override;
    void copyFrom(const Component& source, const CloneMap& copies) override;

protected:
    void onEnable() override;
    void onLateUpdate() override;

private:
    Ref<Camera> m_camera;
    float m_match = 0;
    bool m_fitted = false;
};

/// Conversions through whichever canvas or camera shows the node.
Vec2 screenToWorld(const Node& node, Vec2 screenPoint);
Vec2 screenToLocal(const Node& node, Vec2 screenPoint);
Vec2 localToScreen(const Node& node, Vec2 localPoint);
/// The upright bounds of the node's rectangle, not cut by masks.
Rect screenRect(const Node& node);

}  // namespace engine
