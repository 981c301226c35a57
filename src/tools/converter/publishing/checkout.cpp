#include <vector>

#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "tools/converter/publishing/git.h"

// A checkout writes the files of the working copy before it moves HEAD or its branch: killed in between, it would
// leave files of the other commit that the next publish takes for changes of ours. It records beforehand which files
// it may write, so that the next run finds them.
namespace WorkbookToJson::help::git {
namespace {

constexpr const char* RecordName = "zorvek-tables-checkout";

/// In the git folder of the working copy: the purpose and the branch on the first line, then the paths, each ended
/// by a NUL.
std::filesystem::path recordOf(git_repository* repo) {
    return std::filesystem::path(git_repository_path(repo)) / RecordName;
}

constexpr std::string_view PurposeWords[] = {"switch", "pull"};

/// Of the paths, those whose file or index entry is not as HEAD has it, or that are there though HEAD lacks them.
std::set<std::string> unlikeHead(git_repository* repo, const std::set<std::string>& paths) {
    if (paths.empty()) return {};
    std::vector<char*> given;
    for (const std::string& path : paths) given.push_back(const_cast<char*>(path.c_str()));
    git_status_options options = GIT_STATUS_OPTIONS_INIT;
    options.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS |
                    GIT_STATUS_OPT_INCLUDE_IGNORED | GIT_STATUS_OPT_RECURSE_IGNORED_DIRS |
                    GIT_STATUS_OPT_DISABLE_PATHSPEC_MATCH | GIT_STATUS_OPT_EXCLUDE_SUBMODULES;
    options.pathspec = {given.data(), given.size()};
    const auto status = make(git_status_list_free, git_status_list_new, repo, &options);
    std::set<std::string> unlike;
    for (size_t n = 0; n < git_status_list_entrycount(status.get()); ++n) {
        const git_status_entry* entry = git_status_byindex(status.get(), n);
        for (const git_diff_delta* delta : {entry->head_to_index, entry->index_to_workdir})
            if (delta)
                for (const char* path : {delta->old_file.path, delta->new_file.path})
                    if (paths.contains(path)) unlike.insert(path);
    }
    return unlike;
}

void record(git_repository* repo, CheckOutFor purpose, const std::string& branch, const std::set<std::string>& files) {
    std::string text = fmt::format("{} {}\n", PurposeWords[static_cast<int>(purpose)], branch);
    for (const std::string& file : files) text += file + '\0';
    engine::replaceFile(recordOf(repo), text, engine::FileMode::Usual);
}

}  // namespace

int checkOutSafely(git_repository* repo, const git_reference* reference, CheckOutFor purpose,
                   const std::string& branch) {
    const auto target = make(git_tree_free, git_commit_tree, reinterpret_cast<git_commit*>(commitOf(reference).get()));
    std::set<std::string> written = pathsChanged(repo, headTree(repo).get(), target.get());
    // Git writes none of the others: it would refuse, or they are as the commit has them already.
    for (const std::string& changed : unlikeHead(repo, written)) written.erase(changed);
    if (written.empty())
        checkOutDone(repo);
    else
        record(repo, purpose, branch, written);
    git_checkout_options options = GIT_CHECKOUT_OPTIONS_INIT;
    git_error_clear();  // a fault is read from git's last error
    const int result = git_checkout_tree(repo, reinterpret_cast<git_object*>(target.get()), &options);
    // Refused for a change that stands in the way, it wrote nothing: files that the designer edits next are theirs.
    if (result == GIT_ECONFLICT) checkOutDone(repo);
    return result;
}

void checkOutDone(git_repository* repo) { std::filesystem::remove(recordOf(repo)); }

std::optional<LeftByCheckOut> leftByCheckOut(git_repository* repo) {
    engine::removeDrafts(git_repository_path(repo), {RecordName});
    const std::optional<std::string> text = engine::readFile(recordOf(repo));
    if (!text) return std::nullopt;
    const size_t lineEnd = text->find('\n');
    const std::vector<std::string> head = engine::split(text->substr(0, lineEnd), ' ');
    std::set<std::string> recorded;
    for (const std::string& path : engine::split(text->substr(lineEnd + 1), '\0'))
        if (!path.empty()) recorded.insert(path);
    LeftByCheckOut left{head.at(0) == PurposeWords[1] ? CheckOutFor::Pull : CheckOutFor::Switch,
                        head.at(1),
                        unlikeHead(repo, recorded),
                        {}};
    if (left.files.empty()) {
        checkOutDone(repo);
        return std::nullopt;
    }
    const auto tree = headTree(repo);
    for (const std::string& file : left.files) {
        git_tree_entry* entry = nullptr;
        if (tree && git_tree_entry_bypath(&entry, tree.get(), file.c_str()) == 0) left.inHead.insert(file);
        git_tree_entry_free(entry);
    }
    return left;
}

}  // namespace WorkbookToJson::help::git
