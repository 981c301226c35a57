/*
 * Converts between world, screen and viewport positions for orthographic cameras, and picks a
 * camera by tag, depth or layer. Enabled cameras register themselves in a shared list, which
 * `main` and `seeing` search; the conversions all build on `projection`, worked out afresh from
 * the node and the screen size.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

struct ActiveCameras {
    std::vector<Camera*> all;
};

// On an 800 by 600 screen with a half height of 3, the scale is 100 pixels a unit. For the centre
// (1, 0), the world point (1, 3) lands at (400, 600). The half height must not be zero, as it
// divides.
Affine orthographic(Vec2 center, float halfHeight) {
    const Vec2 screen = service<Screen>().size;
    const float scale = screen.y / (2 * halfHeight);
    return Affine::of(screen / 2 - center * scale, 0, {scale, scale});
}

}  // namespace

REGISTER_COMPONENT(Camera, Component, orthographicSize, depth, cullingMask);

Ref<Camera> Camera::main() {
    const std::vector<Camera*>& cameras = service<ActiveCameras>().all;
    const auto found = std::ranges::min_element(cameras, {}, [](const Camera* camera) {
        // False sorts before true, so tagged cameras come first, then the least depth. On a tie
        // the one enabled earliest wins.
        return std::pair(camera->node()->tag != "MainCamera", camera->depth);
    });
    return found == cameras.end() ? nullptr : *found;
}

Ref<Camera> Camera::seeing(int layer) {
    Camera* front = nullptr;
    for (Camera* camera : service<ActiveCameras>().all) {
        // The layer wraps at 32, so 33 tests bit 1. The strict comparison keeps the earlier
        // enabled camera on equal depth.
        if ((camera->cullingMask >> (layer & 31) & 1) && (!front || camera->depth > front->depth)) front = camera;
    }
    return front;
}

Affine Camera::projectionOf(const Ref<Camera>& camera) {
    return camera ? camera->projection() : orthographic({}, DefaultSize);
}

Affine Camera::projection() const { return orthographic(node()->worldTransform().origin, orthographicSize); }

Vec3 Camera::worldToScreen(Vec3 point) const {
    return {projection().apply(point.xy()), point.z - node()->worldPosition().z};
}

Vec3 Camera::screenToWorld(Vec3 point) const {
    return {projection().inverse().apply(point.xy()), point.z + node()->worldPosition().z};
}

Vec3 Camera::worldToViewport(Vec3 point) const {
    const Vec3 onScreen = worldToScreen(point);
    const Vec2 screen = service<Screen>().size;
    return {onScreen.x / screen.x, onScreen.y / screen.y, onScreen.z};
}

Vec3 Camera::viewportToWorld(Vec3 point) const { return screenToWorld({point.xy() * service<Screen>().size, point.z}); }

void Camera::onEnable() { service<ActiveCameras>().all.push_back(this); }

// The list holds plain pointers, so a camera has to leave it before it is destroyed.
void Camera::onDisable() { std::erase(service<ActiveCameras>().all, this); }

}  // namespace engine
