#include "engine/widgets/fade_group.h"

#include "engine/core/registry.h"

namespace engine {

REGISTER_COMPONENT(FadeGroup, Component, takesTaps, interactable, asOnePicture);

void FadeGroup::inherit(DrawState& state) {
    // At full opacity the picture would look the same as its parts drawn straight on the screen.
    if (asOnePicture && m_alpha < 1 && !state.picture) {
        state.picture = this;
        state.pictureAlpha = state.alpha * m_alpha;
        state.alpha = 1;
    } else {
        state.alpha *= m_alpha;
    }
    state.takesTaps = state.takesTaps && takesTaps;
    state.interactable = state.interactable && interactable;
}

void FadeGroup::copyFrom(const Component& source, const CloneMap&) {
    m_alpha = static_cast<const FadeGroup&>(source).m_alpha;
}

}  // namespace engine
