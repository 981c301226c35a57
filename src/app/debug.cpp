#include "app/debug.h"

void Debug::LogException(const std::exception& error) { engine::logCaught("exception", error); }

void Debug::Assert(bool condition, std::string_view) {
    if (!condition) throw std::logic_error("assertion failed");
}
