/*
 * Narrows the draw state it is given to its node's rectangle.
 */
#include "engine/widgets/mask.h"

#include "engine/core/registry.h"

namespace engine {

REGISTER_COMPONENT(Mask, Component);

void Mask::inherit(DrawState& state) { state.clipTo(*node(), node()->rect()); }

}  // namespace engine
