#pragma once

#include "ui/ui_base.h"

/// The base of a popup in which the player chooses how many to buy. <QuantityRow/> is the row of its four buttons.
class QuantityPicker : public UI_base {
public:
    /// The chosen count, in spite of its name, and the largest that may be chosen.
    int min = 0, max = 0;

    /// Chooses 1, even when `max` is 0.
    void OnClickMin_Btn() { choose(1); }
    void OnClickMax_Btn() { choose(max); }
    void OnClickPlus_Btn() { choose(min < max ? min + 1 : min); }
    void OnClickMinus_Btn() { choose(min > 0 ? min - 1 : min); }

    /// Shows the count and what follows from it.
    virtual void SetCountText() = 0;

private:
    void choose(int count) {
        min = count;
        SetCountText();
    }
};
