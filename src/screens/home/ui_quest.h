#pragma once

#include "ui/ui_base.h"

/// The quest window.
class UI_Quest : public UI_base {};

/// The host of the quest window's popups.
class UI_QuestPopup : public UI_base {};
