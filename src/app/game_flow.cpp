/*
 * Gives callers the shared event hub kept among the engine's services.
 */
#include "app/game_flow.h"

#include "engine/core/engine.h"

GameFlow& gameFlow() { return service<GameFlow>(); }
