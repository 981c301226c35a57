#pragma once

#include "ui/ui_base.h"

/// The mailbox.
class UI_Post : public UI_base {};
