#pragma once

#include "app/prelude.h"

/// Shows the network error with a retry button, and ends when it is pressed. `animated` opens it with a sound.
Routine askToRetry(std::string text, bool animated = true);

/// For a box that tells the player to close the game: its OK does. `beforeQuit` runs first.
void quitAfterBox(const std::string& text, Action beforeQuit = {});
