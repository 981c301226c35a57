#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Nothing when the file is missing or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);
/// Who may read what `writeFile` writes.
enum class FileMode {
    /// Only the user, whatever the file allowed before: the profile's files.
    Private,
    /// A file that is there keeps its mode; a new one gets the mode that the umask leaves of rw-rw-rw-.
    Usual,
};

/// Replaces the file in one step, so that a crash leaves the old content or the new. Throws, naming the file, also
/// when its folder is missing.
/// Its draft is named after it: the file's name, `draftMark` and six letters or digits.
void replaceFile(const std::filesystem::path& path, std::string_view bytes, FileMode mode = FileMode::Private,
                 std::string_view draftMark = ".");
/// Whether the name is that of a draft of the file that `replaceFile` left with that mark.
bool isDraftOf(std::string_view name, std::string_view file, std::string_view draftMark = ".");
/// Removes the drafts that `replaceFile` leaves beside these files of a folder when the program is killed while it
/// writes one. What cannot be removed stays.
void removeDrafts(const std::filesystem::path& folder, std::initializer_list<std::string_view> names);
/// As `replaceFile`, making missing folders first.
void writeFile(const std::filesystem::path& path, std::string_view bytes, FileMode mode = FileMode::Private,
               std::string_view draftMark = ".");

/// Whether a name from outside can be appended to a folder without leaving it.
bool isPlainFileName(std::string_view name);

/// The read-only files that ship with the program: "share" beside the folder of the executable.
std::filesystem::path shareFolder();

/// Removed, with its content, when the object is destroyed.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// The application's private storage. Until `openProfile` names a folder, it is a temporary one that ends with the
/// engine, so that no test can touch a player's files.
const std::filesystem::path& profileFolder();
/// Makes the folder when it is missing, and holds it for this program until the engine ends. Throws when another
/// program holds it, or when another folder was chosen or used before; opening the same one again does nothing.
/// Where its filesystem takes no lock, the folder is used all the same, and the answer says why, for the profile's
/// log once it is open.
std::optional<std::string> openProfile(const std::filesystem::path& folder);
/// $XDG_DATA_HOME/<application>, or ~/.local/share/<application>.
std::filesystem::path defaultProfileFolder(std::string_view application);

}  // namespace engine
