/*
 * Opens the engine and qel namespaces to its includers and forward-declares engine classes, so a
 * pointer or Ref to them needs no further header here.
 */
#pragma once

// What all game code starts from.

#include "app/debug.h"
#include "app/enums.h"
#include "engine/core/event.h"
#include "engine/core/registry.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
class Camera;
class Canvas;
class Image;
class Text;
struct Sprite;
}  // namespace engine

using namespace engine;
using namespace qel;
using namespace qel::Enum;
using namespace qel::Extension;

using Action = std::function<void()>;
using SpritePtr = std::shared_ptr<Sprite>;
