#pragma once

#include <vector>

namespace engine {

/// The numbers are stored in layouts.
enum class Ease {
    // clang-format off
    Unset, Linear,
    InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce, Flash, InFlash, OutFlash, InOutFlash
    // clang-format on
};

/// Maps the share of the time to the share of the way. Unset and unknown numbers ease out quadratically.
float evaluate(Ease ease, float share);

/// A curve through keys with slopes, constant beyond its ends.
struct Curve {
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
    };

    /// In order of time.
    std::vector<Key> keys;

    float operator()(float time) const;
};

}  // namespace engine
