#pragma once

#include <functional>

namespace engine {

/// Runs `action` with the X errors that it raises ignored, where GTK draws on X; GTK would end the program on one.
/// Focusing an off-screen window asks X for the pointer of a window that X has never seen.
void ignoringXErrors(const std::function<void()>& action);

}  // namespace engine
