#include "engine/web/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>

namespace engine {
namespace {

constexpr std::string_view Prefix = "zorvek-web-";

/// The run that a folder's name is of, or 0 where it is no such name.
pid_t runOf(const std::string& name) {
    if (!name.starts_with(Prefix)) return 0;
    const std::string_view number = std::string_view(name).substr(Prefix.size());
    if (number.empty()) return 0;
    pid_t run = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), run);
    if (error != std::errc() || end != number.data() + number.size() || number[0] == '0' || run <= 0) return 0;
    return run;
}

/// Whether the process runs; one of another user's, which cannot be signalled, runs as well.
bool runs(pid_t process) { return kill(process, 0) == 0 || errno == EPERM; }

}  // namespace

std::filesystem::path webRuntimeFolder(const std::filesystem::path& parent, pid_t run) {
    return parent / fmt::format("{}{}", Prefix, run);
}

int removeLeftWebRuntimeFolders(const std::filesystem::path& parent) {
    std::error_code error;
    int removed = 0;
    for (std::filesystem::directory_iterator entries(parent, error), end; !error && entries != end;
         entries.increment(error)) {
        const std::filesystem::path& folder = entries->path();
        const pid_t run = runOf(folder.filename().string());
        struct stat found{};
        if (!run || lstat(folder.c_str(), &found) != 0 || !S_ISDIR(found.st_mode) || found.st_uid != geteuid() ||
            runs(run))
            continue;
        // Another run may be removing it at the same time: what is gone already is no error.
        std::error_code ignored;
        if (std::filesystem::remove_all(folder, ignored) > 0 && !std::filesystem::exists(folder, ignored)) ++removed;
    }
    return removed;
}

}  // namespace engine
