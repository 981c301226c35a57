#pragma once

/// Shows the held `Info` in the home screen's top bar: level, nickname, gold and emeralds. The power is not part of it;
/// that is renewed when the home scene opens. Taking an answer's `Info` calls it; before the home scene is made it does
/// nothing.
void refreshTopBar();
