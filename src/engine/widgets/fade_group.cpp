/*
 * Adds the group's alpha and tap switches to the state that its subtree inherits.
 */
#include "engine/widgets/fade_group.h"

#include "engine/core/registry.h"

namespace engine {

REGISTER_COMPONENT(FadeGroup, Component, takesTaps, interactable, asOnePicture);

void FadeGroup::inherit(DrawState& state) {
    state.fade(*this, m_alpha, asOnePicture);
    // A group can switch taps off, but not back on below one that refuses them.
    state.takesTaps = state.takesTaps && takesTaps;
    state.interactable = state.interactable && interactable;
}

void FadeGroup::copyFrom(const Component& source, const CloneMap&) {
    m_alpha = static_cast<const FadeGroup&>(source).m_alpha;
}

}  // namespace engine
