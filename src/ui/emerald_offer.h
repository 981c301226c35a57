#pragma once

#include "app/prelude.h"
#include "data/master.h"

/// Asks the question above the player's emerald balance, whose line keeps the given row of a repeated id. Only OK
/// runs `buy`.
void offerForEmeralds(std::string_view question, RepeatedRow balanceRow, Action buy);
