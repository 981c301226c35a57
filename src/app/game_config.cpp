/*
 * Hands out one shared instance of each settings group, so a change made through an accessor is
 * seen by later callers.
 */
#include "app/game_config.h"

#include "engine/core/engine.h"

namespace qel {

// Turns InGameModeOn on although it starts as false, and leaves showQuickHelpMaxCount untouched.
void GameConfig::Tutorial::reset() {
    showQuickHelpCount = 0;
    InGameModeOn = true;
    controlPlayed = false;
}

GameConfig::General& GameConfig::gen() { return engine::service<General>(); }
GameConfig::Tutorial& GameConfig::tutorial() { return engine::service<Tutorial>(); }
GameConfig::DebugOption& GameConfig::debugOption() { return engine::service<DebugOption>(); }
GameConfig::TimeDur& GameConfig::timeDur() { return engine::service<TimeDur>(); }

}  // namespace qel
