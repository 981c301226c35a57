#pragma once

#include "ui/ui_base.h"

/// The top-up screen.
class UI_Charge : public UI_base {
public:
    bool isOpen = false;

    void SetCamera() {}
    void Create() {}
};
