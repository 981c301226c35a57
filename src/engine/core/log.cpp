#include "engine/core/log.h"

#include <fcntl.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <system_error>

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
/// written as an escape, so that a text from outside can neither forge a line nor drive the terminal. A backslash is
/// doubled, so that a text holding the characters "\n" never reads as an escaped break. Listeners still hear the text
/// as it was, but for the accounts.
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
        } else if (*character == '\\') {
            line += "\\\\";
        } else {
            line += text.substr(start, offset - start);
        }
    }
    return line;
}

/// The profile's log and two older ones ("zorvek.1.log", "zorvek.2.log"), opened as the profile's other files are
/// written: never through a link, into a pipe or into a file that has another name too. Whatever else stands at the
/// name is replaced by a file of its own, its target untouched; a folder there is an error.
class LogFile final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    /// The folder is opened once: the file is opened, moved and replaced within it, so that a folder swapped for a link
    /// afterwards is neither written through nor renamed into.
    explicit LogFile(std::filesystem::path path) : m_path(std::move(path)), m_name(m_path.filename()) {
        std::filesystem::create_directories(m_path.parent_path());
        m_folder = ::open(m_path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_folder < 0) throw std::system_error(errno, std::generic_category(), m_path.parent_path().string());
        try {
            open();
        } catch (...) {
            ::close(m_folder);
            throw;
        }
    }
    ~LogFile() override {
        ::close(m_descriptor);
        ::close(m_folder);
    }

private:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        if (m_size > 0 && m_size + line.size() > LogFileBytes) rotate();
        for (size_t written = 0; written < line.size();) {
            const ssize_t count = ::write(m_descriptor, line.data() + written, line.size() - written);
            if (count <= 0) return;  // A full disk loses the line, not the game.
            written += size_t(count);
            m_size += size_t(count);
        }
    }
    void flush_() override {}  // Every line goes straight to the file.

    /// A hard link is a second name of a file that may be anything of the user's.
    static bool isOwnFile(const struct stat& found) { return S_ISREG(found.st_mode) && found.st_nlink == 1; }

    void open() {
        struct stat found{};
        const char* name = m_name.c_str();
        if (fstatat(m_folder, name, &found, AT_SYMLINK_NOFOLLOW) == 0 && !isOwnFile(found)) unlinkat(m_folder, name, 0);
        // Without O_NONBLOCK a pipe put there after the check would hold the start until someone read it.
        m_descriptor =
            ::openat(m_folder, name, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (m_descriptor >= 0 && fstat(m_descriptor, &found) == 0 && isOwnFile(found)) {
            m_size = size_t(found.st_size);
            return;
        }
        const int reason = m_descriptor < 0 ? errno : EINVAL;
        ::close(m_descriptor);
        m_descriptor = -1;
        throw std::system_error(reason, std::generic_category(), m_path.string());
    }

    std::string older(int number) const {
        return fmt::format("{}.{}{}", m_name.stem().string(), number, m_name.extension().string());
    }

    void rotate() {
        ::close(m_descriptor);
        m_size = 0;
        for (int number = int(OlderLogFiles); number > 0; --number) {
            const std::string from = number == 1 ? m_name.string() : older(number - 1);
            renameat(m_folder, from.c_str(), m_folder, older(number).c_str());
        }
        open();
        // Where the file could not be moved, it starts again rather than grow without end.
        if (m_size > 0 && ftruncate(m_descriptor, 0) == 0) m_size = 0;
    }

    std::filesystem::path m_path, m_name;
    int m_folder = -1;
    int m_descriptor = -1;
    size_t m_size = 0;
};

spdlog::level::level_enum toSinkLevel(LogLevel level) {
    constexpr std::array Levels{spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return Levels.at(static_cast<size_t>(level));
}

}  // namespace

void writeLog(LogLevel level, std::string_view raw) {
    const std::string text = withoutAccounts(raw);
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
    guard("log file", [&] { log.logger.sinks().push_back(std::make_shared<LogFile>(path)); });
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
