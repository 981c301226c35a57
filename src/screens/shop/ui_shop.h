#pragma once

#include "ui/ui_base.h"

/// The package and VIP window.
class UI_Shop : public UI_base {
public:
    void SetText() {}
    void Create() {}
};
