#pragma once

#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// No account of an address ("http://user:password@host") is written or heard: the address stands without it.
void writeLog(LogLevel level, std::string_view text);

/// Also writes the log to a small set of rotating files; an empty path ends that.
void logToFile(const std::filesystem::path& path);
/// Lines below this level stay off the terminal; the file and the listeners still get them.
void setConsoleLogLevel(LogLevel level);

template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Hears every log line while it exists, on the thread that wrote the line.
class LogListener {
public:
    using Callback = std::function<void(LogLevel, std::string_view)>;

    explicit LogListener(Callback callback);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Callback m_callback;
};

void logCaught(std::string_view where, const std::exception& error);

/// Runs game code so that a failure is logged and the frame goes on. Returns whether it ran to its end.
template <class Action>
bool guard(std::string_view where, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        logCaught(where, error);
        return false;
    }
}

}  // namespace engine
