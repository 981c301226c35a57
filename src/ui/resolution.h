#pragma once

#include "app/prelude.h"

/// On the UI camera: which side of the design area the canvases keep.
class Resolution : public Component {
public:
    /// 1 (the height) on a squat screen, else 0 (the width).
    float m_MatchValue = 0;

    float GetMatchValue() const { return m_MatchValue; }

protected:
    void onCreate() override;
};

/// Puts a screen's canvas on the application's UI camera, with that camera's match value.
void useUiCamera(const Ref<Canvas>& canvas);
