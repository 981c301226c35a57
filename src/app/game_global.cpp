/*
 * Creates the shared globals with an empty object pool already in place, and looks up two settings
 * on each call.
 */
#include "app/game_global.h"

#include "app/object_pool.h"
#include "engine/core/engine.h"
#include "engine/platform/settings.h"

namespace qel {

// The pool starts without a default parent; setDefaultParent can supply one.
GameGlobal::GameGlobal() : objectPool(std::make_shared<PorvelObjectPool2>()) {}

std::string GameGlobal::attributionDevKey() { return setting("attribution_dev_key"); }

std::string GameGlobal::storeAppId() { return setting("store_app_id"); }

GameGlobal& gameGlobal() { return service<GameGlobal>(); }

}  // namespace qel
