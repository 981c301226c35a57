#pragma once

#include "ui/ui_base.h"

/// A league opponent's line-up.
class UI_TeamView : public UI_base {};
