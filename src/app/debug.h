#pragma once

#include "engine/core/log.h"
#include "engine/core/math.h"

#include <fmt/format.h>
#include <boost/describe/enum_to_string.hpp>

#include <string>
#include <type_traits>

/// A value as the log shows it: "True" or "False" for a flag, the member's name for a described enumeration.
template <class T>
std::string logText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
        return fmt::format("({:.1f}, {:.1f}, {:.1f})", value.x, value.y, value.z);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (boost::describe::has_describe_enumerators<T>::value) {
            if (const char* name = boost::describe::enum_to_string(value, nullptr)) return name;
        }
        return fmt::to_string(static_cast<int>(value));
    } else {
        return fmt::to_string(value);
    }
}

/// The pieces written one after the other.
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string text;
    ((text += logText(pieces)), ...);
    return text;
}

/// The game's log. `Debug::Log("gold: ", amount)` joins its pieces; the Format forms fill "{0}". Any thread may call.
namespace Debug {

template <class... Pieces>
void Log(const Pieces&... pieces) {
    engine::writeLog(engine::LogLevel::Info, concat(pieces...));
}

template <class... Pieces>
void LogWarning(const Pieces&... pieces) {
    engine::writeLog(engine::LogLevel::Warning, concat(pieces...));
}

template <class... Pieces>
void LogError(const Pieces&... pieces) {
    engine::writeLog(engine::LogLevel::Error, concat(pieces...));
}

template <class... Args>
void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
    engine::logInfo(format, std::forward<Args>(args)...);
}

template <class... Args>
void LogWarningFormat(fmt::format_string<Args...> format, Args&&... args) {
    engine::logWarning(format, std::forward<Args>(args)...);
}

template <class... Args>
void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
    engine::logError(format, std::forward<Args>(args)...);
}

void LogException(const std::exception& error);

/// Ends the running operation with an error when the condition is false.
void Assert(bool condition, std::string_view message = {});

#ifdef NDEBUG
constexpr bool isDebugBuild = false;
#else
constexpr bool isDebugBuild = true;
#endif

}  // namespace Debug
