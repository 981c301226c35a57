#pragma once

#include "app/prelude.h"

/// Asks the question above the player's emerald balance. Only OK runs `buy`.
void offerForEmeralds(std::string_view question, Action buy);
