#pragma once

#include "engine/core/component.h"

namespace engine {

/// Makes its node's rectangle a target of 2D ray casts.
class Collider final : public Component {};

/// The nearest shown collider over this world point; empty when there is none.
Ref<Collider> raycast(Vec2 worldPoint);

}  // namespace engine
