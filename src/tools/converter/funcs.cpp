#include "tools/converter/funcs.h"

#include "engine/platform/files.h"
#include "tools/converter/define_const.h"

namespace WorkbookToJson::help::Funcs {

namespace fs = std::filesystem;

void SetGitCredentUser(std::string accessUser_) { DefineConst::Git::accessUser = std::move(accessUser_); }

void SetGitCredentPw(std::string accessPw_) { DefineConst::Git::accessPw = std::move(accessPw_); }

void DirectoryCopy(const fs::path& sourceDirName, const fs::path& destDirName, bool overWrite, bool copySubDirs) {
    if (!fs::is_directory(sourceDirName))
        throw fs::filesystem_error("Source directory does not exist or could not be found: " + sourceDirName.string(),
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    // Listed before the destination is made, which may lie inside the source.
    const std::vector<fs::directory_entry> entries(fs::directory_iterator(sourceDirName), {});
    fs::create_directories(destDirName);
    for (const fs::directory_entry& entry : entries) {
        if (entry.is_directory()) continue;
        const fs::path copy = destDirName / entry.path().filename();
        if (!overWrite && fs::exists(copy))
            throw fs::filesystem_error("The file exists already", copy, std::make_error_code(std::errc::file_exists));
        // Not the source's mode: the working copy's files keep theirs, and new ones get the user's usual mode.
        const std::optional<std::string> bytes = engine::readFile(entry);
        if (!bytes)
            throw fs::filesystem_error("The file cannot be read", entry, std::make_error_code(std::errc::io_error));
        try {
            engine::writeFile(copy, *bytes, engine::FileMode::Usual, DraftMark);
        } catch (const std::system_error& error) {
            // As the file system's own faults, which name the path apart.
            throw fs::filesystem_error("The file cannot be written", copy, error.code());
        }
    }
    for (const fs::directory_entry& entry : entries)
        if (copySubDirs && entry.is_directory())
            DirectoryCopy(entry, destDirName / entry.path().filename(), overWrite, true);
}

}  // namespace WorkbookToJson::help::Funcs
