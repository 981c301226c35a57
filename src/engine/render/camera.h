#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/screen.h"

namespace engine {

/// An orthographic view centred on its node. It decides where things appear, never their order, and depth clips
/// nothing.
class Camera : public Component {
public:
    /// Shows the design height at 100 pixels a unit.
    static constexpr float DefaultSize = Screen::DesignSize.y / Screen::DesignPixelsPerUnit / 2;

    /// Half the view's height in world units.
    float orthographicSize = DefaultSize;
    /// Of the active cameras that see a node's layer, the one with the greatest depth shows it.
    int depth = 0;
    /// One bit for each node layer.
    std::uint32_t cullingMask = ~0u;

    /// The active camera tagged "MainCamera", else the one of least depth, else none.
    static Ref<Camera> main();
    static Ref<Camera> seeing(int layer);
    /// With no camera, that of a default one at the origin.
    static Affine projectionOf(const Ref<Camera>& camera);

    /// The z of a screen or viewport point is its distance from the camera. The viewport runs from (0, 0) to (1, 1).
    Vec3 worldToScreen(Vec3 point) const;
    Vec3 screenToWorld(Vec3 point) const;
    Vec3 worldToViewport(Vec3 point) const;
    Vec3 viewportToWorld(Vec3 point) const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Affine projection() const;
};

}  // namespace engine
