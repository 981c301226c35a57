#pragma once

#include "engine/render/drawable.h"

namespace engine {

/// Fades everything drawn on and below its node.
class FadeGroup : public DrawPart {
public:
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = clamp01(alpha); }

    /// Off, taps pass through the whole subtree.
    bool takesTaps = true;
    /// Off, the controls in the subtree ignore the taps that they take.
    bool interactable = true;
    /// On, the subtree is drawn apart and faded as one picture, so that what its parts cover never shows through them.
    /// Inside another such picture, it is a picture of its own within that one.
    bool asOnePicture = false;

    void inherit(DrawState& state) override;
    void copyFrom(const Component& source, const CloneMap& copies) override;

private:
    float m_alpha = 1;
};

}  // namespace engine
