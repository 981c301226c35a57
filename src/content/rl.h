/*
 * Passes messages to the engine's log at one of three levels. The format forms build the text
 * first and then use the plain ones, so "{0} files" with 3 is logged as "3 files".
 */
#pragma once

#include "engine/core/format.h"
#include "engine/core/log.h"

/// The log of the content update and the start-up. The format forms fill "{0}".
namespace rl {

// Either colour tag goes before the text to be coloured, and `s_clr_end` must close it.
constexpr const char* s_blue_1 = "<color=blue>";
constexpr const char* s_red_1 = "<color=red>";
constexpr const char* s_clr_end = "</color>";

inline void log(std::string_view message) { engine::writeLog(engine::LogLevel::Info, message); }
inline void warning(std::string_view message) { engine::writeLog(engine::LogLevel::Warning, message); }
inline void error(std::string_view message) { engine::writeLog(engine::LogLevel::Error, message); }

template <class... Args>
void logformat(std::string_view format, const Args&... args) {
    log(engine::formatText(format, args...));
}

template <class... Args>
void warningformat(std::string_view format, const Args&... args) {
    warning(engine::formatText(format, args...));
}

}  // namespace rl
