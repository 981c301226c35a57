/*
 * Cuts down whichever side of the window is too long for the allowed shapes and centres what
 * remains.
 */
#include "engine/render/screen.h"

namespace engine {

Rect letterbox(Vec2 windowSize) {
    // A 1920 by 1080 window gives 810 by 1080, placed at x 555.
    const Vec2 size{std::max(std::floor(std::min(windowSize.x, windowSize.y * 3 / 4)), 1.0f),
                    std::max(std::floor(std::min(windowSize.y, windowSize.x * 21 / 9)), 1.0f)};
    return {std::floor((windowSize.x - size.x) / 2), std::floor((windowSize.y - size.y) / 2), size.x, size.y};
}

}  // namespace engine
