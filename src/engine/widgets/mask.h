#pragma once

#include "engine/render/drawable.h"

namespace engine {

/// Cuts drawing and taps, on and below its node, to the upright bounds of the node's rectangle.
class Mask : public DrawPart {
public:
    void inherit(DrawState& state) override;
};

}  // namespace engine
