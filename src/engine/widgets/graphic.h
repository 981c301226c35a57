#pragma once

#include "engine/render/drawable.h"

namespace engine {

/// Something drawn in its node's rectangle, in design pixels, under a canvas. A bare one is an invisible tap area.
class Graphic : public Drawable {
public:
    /// Whether it takes the taps that land in its rectangle, however transparent it is.
    bool hitTest = false;

    void buildMesh(Mesh&, const MeshContext&) override {}
};

/// The graphics that take taps at a screen point, front first. Masks and fade groups are honoured.
std::vector<Ref<Graphic>> graphicsAt(Vec2 screenPoint);

}  // namespace engine
