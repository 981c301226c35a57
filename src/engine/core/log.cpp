#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>

#include "engine/core/strings.h"

namespace engine {
namespace {

constexpr size_t LogFileBytes = size_t{1} << 20;
constexpr size_t OlderLogFiles = 2;

struct LogState {
    std::recursive_mutex mutex;
    spdlog::sink_ptr console = std::make_shared<spdlog::sinks::stderr_sink_st>();
    spdlog::logger logger{"zorvek", console};
    std::vector<const LogListener::Callback*> listeners;
    bool notifying = false;

    LogState() {
        console->set_level(spdlog::level::warn);
        logger.flush_on(spdlog::level::info);
    }
};

LogState& state() {
    static LogState instance;
    return instance;
}

bool isControl(char32_t character) { return character < 0x20 || (character >= 0x7F && character < 0xA0); }

std::string escaped(char32_t control) {
    switch (control) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default:
            if (control < 0x80) return fmt::format("\\x{:02x}", std::uint32_t(control));
            return fmt::format("\\u{:04x}", std::uint32_t(control));
    }
}

/// What the file and the terminal get: one line, with every control character, and every byte that is not UTF-8,
/// written as an escape, so that a text from outside can neither forge a line nor drive the terminal. Listeners still
/// hear the text as it was.
std::string printable(std::string_view text) {
    while (text.ends_with('\n')) text.remove_suffix(1);
    std::string line;
    line.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        const auto character = nextCharacter(text, offset);
        if (!character) {
            for (size_t at = start; at < offset; ++at) line += fmt::format("\\x{:02x}", std::uint8_t(text[at]));
        } else if (isControl(*character)) {
            line += escaped(*character);
        } else {
            line += text.substr(start, offset - start);
        }
    }
    return line;
}

spdlog::level::level_enum toSinkLevel(LogLevel level) {
    constexpr std::array Levels{spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return Levels.at(static_cast<size_t>(level));
}

}  // namespace

void writeLog(LogLevel level, std::string_view text) {
    LogState& log = state();
    const std::scoped_lock lock(log.mutex);
    log.logger.log(toSinkLevel(level), printable(text));
    // A listener that logs must not hear itself.
    if (std::exchange(log.notifying, true)) return;
    for (const auto* listener : std::vector(log.listeners)) guard("log listener", [&] { (*listener)(level, text); });
    log.notifying = false;
}

void logToFile(const std::filesystem::path& path) {
    LogState& log = state();
    const std::scoped_lock lock(log.mutex);
    log.logger.sinks().resize(1);
    if (path.empty()) return;
    guard("log file", [&] {
        log.logger.sinks().push_back(
            std::make_shared<spdlog::sinks::rotating_file_sink_st>(path.string(), LogFileBytes, OlderLogFiles));
    });
}

void setConsoleLogLevel(LogLevel level) { state().console->set_level(toSinkLevel(level)); }

LogListener::LogListener(Callback callback) : m_callback(std::move(callback)) {
    const std::scoped_lock lock(state().mutex);
    state().listeners.push_back(&m_callback);
}

LogListener::~LogListener() {
    const std::scoped_lock lock(state().mutex);
    std::erase(state().listeners, &m_callback);
}

void logCaught(std::string_view where, const std::exception& error) { logError("{}: {}", where, error.what()); }

}  // namespace engine
