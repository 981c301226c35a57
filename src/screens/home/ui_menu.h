#pragma once

#include "ui/ui_base.h"

/// The options menu.
class UI_Menu : public UI_base {};
