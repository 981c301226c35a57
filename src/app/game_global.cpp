#include "app/game_global.h"

#include "app/object_pool.h"
#include "engine/core/engine.h"

namespace qel {

GameGlobal::GameGlobal() : objectPool(std::make_shared<PorvelObjectPool2>()) {}

GameGlobal& gameGlobal() { return service<GameGlobal>(); }

}  // namespace qel
