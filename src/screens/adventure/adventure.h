#pragma once

#include "ui/ui_base.h"

/// The adventure hub.
class Adventure : public UI_base {
public:
    void SetText() {}
    void Mode_1() {}
    void Mode_BtShop() {}
};
