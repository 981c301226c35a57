/*
 * Reads and replaces whole files, and decides which folder holds the program's private data. A
 * write goes to a draft beside the file, which takes the file's name only once its content is on
 * disk. The profile folder is settled once: by `openProfile`, which locks it, or by the first call
 * of `profileFolder`, which makes a temporary one. After that, choosing a different folder is an
 * error.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using File = std::unique_ptr<FILE, int (*)(FILE*)>;

/// Held on the profile folder itself while the program runs, so that it needs nothing written; the system lets go of it
/// however the program ends, killed too, so that none is ever left behind.
class ProfileLock {
public:
    // The lock belongs to the open descriptor and lasts until that is closed. O_CLOEXEC keeps a
    // program started from this one from inheriting it and holding the folder longer; LOCK_NB
    // reports a held lock at once instead of waiting.
    explicit ProfileLock(const fs::path& folder)
        : m_descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_descriptor >= 0 && flock(m_descriptor, LOCK_EX | LOCK_NB) == 0) return;
        // Saved first, as `close` may change errno.
        const int reason = errno;
        // Set to -1 so that the destructor does not close the same number again, which might
        // belong to another file by then.
        if (m_descriptor >= 0) ::close(std::exchange(m_descriptor, -1));
        if (reason == EWOULDBLOCK) {
            throw std::runtime_error(fmt::format(
                "the profile {} is in use by another game that is running; end that one, or give this one a profile "
                "of its own",
                folder.string()));
        }
        // A folder where no lock can be taken (some network or odd filesystems) must not stop a lone game.
        m_unheld = fmt::format("The profile {} cannot be locked ({}), so a second game on it would not be stopped",
                               folder.string(), std::strerror(reason));
    }
    ~ProfileLock() {
        if (m_descriptor >= 0) ::close(m_descriptor);
    }
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    const std::optional<std::string>& unheld() const { return m_unheld; }

private:
    int m_descriptor;
    std::optional<std::string> m_unheld;
};

struct Profile {
    fs::path folder;
    std::optional<TemporaryFolder> temporary;
    std::optional<ProfileLock> lock;
};

/// Read without setting it: the umask call is both, and would race other threads. Where it cannot be read, a new file
/// stays the user's alone rather than being opened to others on a guess.
mode_t currentUmask() {
    const std::string status = readFile("/proc/self/status").value_or("");
    const size_t line = status.find("\nUmask:");
    // The searched text is 7 characters long with its line break, so the octal number is read from
    // there. "0022" lets a new file have 0666 & ~022 = 0644; the fallback of 077 gives 0600.
    return line == std::string::npos ? 077 : mode_t(std::strtoul(&status[line + 7], nullptr, 8));
}

/// The mode that the draft, made for the user alone, takes before it replaces `path`.
bool giveUsualMode(int descriptor, const fs::path& path) {
    struct stat before{};
    const mode_t mode = stat(path.c_str(), &before) == 0 ? before.st_mode & 07777 : 0666 & ~currentUmask();
    return fchmod(descriptor, mode) == 0;
}

}  // namespace

std::optional<std::string> readFile(const fs::path& path) {
    const File file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    std::array<char, 16384> block{};
    // Reads until nothing more comes instead of asking for the size, which is 0 for files under
    // /proc. The check after the loop tells an error from the end, so a partly read file is not
    // returned.
    while (const size_t count = std::fread(block.data(), 1, block.size(), file.get()))
        bytes.append(block.data(), count);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

void writeFile(const fs::path& path, std::string_view bytes, FileMode mode, std::string_view draftMark) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    replaceFile(path, bytes, mode, draftMark);
}

void replaceFile(const fs::path& path, std::string_view bytes, FileMode mode, std::string_view draftMark) {
    // The draft is in the same folder because a rename replaces a file in one step only within one
    // filesystem. `mkstemp` makes it readable by the user alone, so a private file needs no change
    // of mode.
    std::string draft = path.string() + std::string(draftMark) + "XXXXXX";
    const int descriptor = mkstemp(draft.data());
    const File file(descriptor < 0 ? nullptr : fdopen(descriptor, "wb"), std::fclose);
    // `fwrite` returns 0 for an empty block, so empty content must not be put to that test.
    const bool written = file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1);
    // The order matters: the mode is set before the file can be seen under its name, the buffer is
    // flushed because `fsync` covers only what the system has received, and the rename comes last
    // so that the name never leads to unfinished content.
    if (written && (mode == FileMode::Private || giveUsualMode(descriptor, path)) && std::fflush(file.get()) == 0 &&
        fsync(descriptor) == 0 && std::rename(draft.c_str(), path.c_str()) == 0) {
        return;
    }
    // Kept for the exception, since `unlink` may change errno.
    const int reason = errno;
    if (descriptor >= 0) unlink(draft.c_str());
    throw std::system_error(reason, std::generic_category(), path.string());
}

// For the file "save" and the mark ".", "save.aB3xY9" fits with 4 + 1 + 6 = 11 characters, while
// "save.json" has 9. The length is compared first, so the later cuts stay within the name.
bool isDraftOf(std::string_view name, std::string_view file, std::string_view draftMark) {
    constexpr size_t Random = std::string_view("XXXXXX").size();
    if (name.size() != file.size() + draftMark.size() + Random || !name.starts_with(file) ||
        name.substr(file.size(), draftMark.size()) != draftMark)
        return false;
    return std::ranges::all_of(name.substr(name.size() - Random),
                               [](unsigned char each) { return std::isalnum(each) != 0; });
}

void removeDrafts(const fs::path& folder, std::initializer_list<std::string_view> names) {
    const auto isDraft = [names](std::string_view name) {
        return std::ranges::any_of(names, [name](std::string_view file) { return isDraftOf(name, file); });
    };
    std::error_code unreadable;
    for (const auto& entry : fs::directory_iterator(folder, unreadable)) {
        // Drafts are sought with the default mark only. A folder that happens to have such a name
        // is left alone.
        if (entry.is_regular_file(unreadable) && isDraft(entry.path().filename().string())) {
            fs::remove(entry.path(), unreadable);
        }
    }
}

bool isPlainFileName(std::string_view name) {
    // The length is given because the third character is a null, at which the text would otherwise
    // end.
    constexpr std::string_view Forbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(Forbidden) == name.npos;
}

// Goes up two levels from the executable: "game/bin/app" leads to "game/share".
fs::path shareFolder() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share"; }

TemporaryFolder::TemporaryFolder() {
    std::string name = fs::temp_directory_path() / "zorvek-XXXXXX";
    // Fills in the X characters in place, so `name` is the real path only after this call.
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    m_path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

const fs::path& profileFolder() {
    auto& profile = service<Profile>();
    // This settles the profile: a later `openProfile` throws, so a program that wants a lasting
    // folder must open it before anything asks for this one.
    if (profile.folder.empty()) profile.folder = profile.temporary.emplace().path();
    return profile.folder;
}

std::optional<std::string> openProfile(const fs::path& folder) {
    auto& profile = service<Profile>();
    if (!profile.folder.empty() && profile.lock && profile.folder == fs::absolute(folder)) return std::nullopt;
    if (!profile.folder.empty()) throw std::logic_error("the profile folder must be chosen before its first use");
    // The folder must exist before it can be locked, and its name is stored last. If the lock
    // throws, the profile is still unsettled and another folder can be tried.
    fs::create_directories(folder);
    profile.lock.emplace(folder);
    // Made absolute so that a later change of the working directory does not move the profile.
    profile.folder = fs::absolute(folder);
    return profile.lock->unheld();
}

fs::path defaultProfileFolder(std::string_view application) {
    // A variable that is set but empty counts as unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / application;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share" / application;
}

}  // namespace engine
