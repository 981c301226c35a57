#pragma once

#include "engine/core/math.h"

namespace engine {

/// The part of the window that the game is drawn in. Screen points are pixels from its bottom left corner.
/// Reached through `service<Screen>()`; with no window it keeps the size it is given.
struct Screen {
    static constexpr Vec2 DesignSize{720, 1280};
    static constexpr float DesignPixelsPerUnit = 100;

    Vec2 size = DesignSize;
    bool keepAwake = false;

    Rect area() const { return {0, 0, size.x, size.y}; }
    /// A desktop window has no notch.
    Rect safeArea() const { return area(); }
};

/// The largest centred rectangle of whole pixels in a window whose shape lies between 3:4 and 9:21.
Rect letterbox(Vec2 windowSize);

}  // namespace engine
