/*
 * Gives the optional steps of a mode a body that logs an error and changes nothing, and registers
 * the component types with their fields.
 */
#include "tools/scaffolding/game_mode.h"

#include "engine/core/engine.h"

namespace {

void complain() { Debug::LogError("DontCallMe"); }

}  // namespace

void GameModeBase::updateStageTimer() { complain(); }

float GameModeBase::addBonusStageTime(int) {
    complain();
    return 0;
}

void GameModeBase::applyItemNow(int) { complain(); }

// Returned by reference, so that the create and start hooks can assign themselves to the shared
// slot.
Ref<StageMaker>& StageMaker::current() { return service<Ref<StageMaker>>(); }

REGISTER_COMPONENT(StageInfo, Component);
REGISTER_COMPONENT(GameModeBase, Component, modName, stageMaker, stageInfo, gameEndReason);
OPTIONAL_FIELDS(GameModeBase, stageMaker, stageInfo);
REGISTER_COMPONENT(StageMakerBase, Component, thisGameMode);
OPTIONAL_FIELDS(StageMakerBase, thisGameMode);
REGISTER_COMPONENT(StageMaker, StageMakerBase);
