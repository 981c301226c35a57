#include <algorithm>
#include <map>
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

constexpr std::string_view PurposeWords[] = {"switch", "pull", "merge"};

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

/// The id of the tree's blob at the path; none where the tree has none.
std::optional<git_oid> blobIn(git_tree* tree, const std::string& path) {
    git_tree_entry* entry = nullptr;
    if (!tree || git_tree_entry_bypath(&entry, tree, path.c_str()) != 0) return std::nullopt;
    const Owned<git_tree_entry> held(entry, git_tree_entry_free);
    if (git_tree_entry_type(entry) != GIT_OBJECT_BLOB) return std::nullopt;
    return *git_tree_entry_id(entry);
}

/// The blob that a checkout writes at each path; none where it removes the file.
using Writes = std::map<std::string, std::optional<git_oid>>;

/// Each path after the id of the blob that the checkout writes there ("-" where it removes the file).
void record(git_repository* repo, CheckOutFor purpose, const std::string& branch, const Writes& writes) {
    std::string text = fmt::format("{} {}\n", PurposeWords[static_cast<int>(purpose)], branch);
    for (const auto& [file, id] : writes) text += (id ? git_oid_tostr_s(&*id) : "-") + std::string(" ") + file + '\0';
    engine::replaceFile(recordOf(repo), text, engine::FileMode::Usual);
}

/// What a merge writes at the path: the blob of its index, or the file with its conflict's marks; none where it
/// removes the file.
std::optional<git_oid> mergedBlob(git_repository* repo, git_index* merged, const std::string& path) {
    if (const git_index_entry* entry = git_index_get_bypath(merged, path.c_str(), 0)) return entry->id;
    const git_index_entry *ancestor = nullptr, *ours = nullptr, *theirs = nullptr;
    if (git_index_conflict_get(&ancestor, &ours, &theirs, merged, path.c_str()) != 0 || !ours || !theirs)
        return std::nullopt;
    git_merge_file_result marked{};
    check(git_merge_file_from_index(&marked, repo, ancestor, ours, theirs, nullptr));
    git_oid id;
    const int made = git_blob_create_from_buffer(&id, repo, marked.ptr, marked.len);
    git_merge_file_result_free(&marked);
    check(made);
    return id;
}

/// The blob as a checkout writes it at the path, its line ends converted as the attributes say.
std::string asCheckedOut(git_repository* repo, const git_oid& id, const std::string& path) {
    const auto blob = make(git_blob_free, git_blob_lookup, repo, &id);
    git_buf written = GIT_BUF_INIT;
    git_blob_filter_options options = GIT_BLOB_FILTER_OPTIONS_INIT;
    check(git_blob_filter(&written, blob.get(), path.c_str(), &options));
    std::string text(written.ptr, written.size);
    git_buf_dispose(&written);
    return text;
}

/// Whether the file of the working copy holds nothing but what the checkout wrote of the blob (all of it, a part
/// from its start, or nothing yet) or what HEAD has; else it was changed since.
bool holdsOnlyTheCheckOuts(git_repository* repo, git_tree* head, const std::string& path, const std::string& id) {
    const std::filesystem::path file = std::filesystem::path(git_repository_workdir(repo)) / path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) return true;
    const std::optional<std::string> content = engine::readFile(file);
    if (!content) return true;
    git_oid written;
    if (git_oid_fromstr(&written, id.c_str()) == 0 && asCheckedOut(repo, written, path).starts_with(*content))
        return true;
    const std::optional<git_oid> headsId = blobIn(head, path);
    return headsId && asCheckedOut(repo, *headsId, path) == *content;
}

}  // namespace

int checkOutSafely(git_repository* repo, const git_reference* reference, CheckOutFor purpose,
                   const std::string& branch) {
    const auto target = make(git_tree_free, git_commit_tree, reinterpret_cast<git_commit*>(commitOf(reference).get()));
    std::set<std::string> written = pathsChanged(repo, headTree(repo).get(), target.get());
    // Git writes none of the others: it would refuse, or they are as the commit has them already.
    for (const std::string& changed : unlikeHead(repo, written)) written.erase(changed);
    Writes writes;
    for (const std::string& file : written) writes.emplace(file, blobIn(target.get(), file));
    if (written.empty())
        checkOutDone(repo);
    else
        record(repo, purpose, branch, writes);
    git_checkout_options options = GIT_CHECKOUT_OPTIONS_INIT;
    git_error_clear();  // a fault is read from git's last error
    const int result = git_checkout_tree(repo, reinterpret_cast<git_object*>(target.get()), &options);
    // Refused for a change that stands in the way, it wrote nothing: files that the designer edits next are theirs.
    if (result == GIT_ECONFLICT) checkOutDone(repo);
    return result;
}

void recordCutShortMerge(git_repository* repo, const std::string& branch) {
    git_oid theirsId{};
    check(git_repository_mergehead_foreach(
        repo,
        [](const git_oid* id, void* first) {
            // The first, which the tool merges; it merges no other.
            if (git_oid_is_zero(static_cast<git_oid*>(first))) *static_cast<git_oid*>(first) = *id;
            return 0;
        },
        &theirsId));
    const auto ours = commitOf(headOf(repo).get());
    const auto theirs = make(git_commit_free, git_commit_lookup, repo, &theirsId);
    const auto merged =
        make(git_index_free, git_merge_commits, repo, reinterpret_cast<git_commit*>(ours.get()),
             static_cast<const git_commit*>(theirs.get()), static_cast<const git_merge_options*>(nullptr));
    Writes writes;
    for (const std::string& file : pathsChanged(repo, *git_object_id(ours.get()), theirsId))
        writes.emplace(file, mergedBlob(repo, merged.get(), file));
    record(repo, CheckOutFor::Merge, branch, writes);
}

void checkOutDone(git_repository* repo) { std::filesystem::remove(recordOf(repo)); }

std::optional<LeftByCheckOut> leftByCheckOut(git_repository* repo) {
    engine::removeDrafts(git_repository_path(repo), {RecordName});
    const std::optional<std::string> text = engine::readFile(recordOf(repo));
    if (!text) return std::nullopt;
    const size_t lineEnd = text->find('\n');
    const std::vector<std::string> head = engine::split(text->substr(0, lineEnd), ' ');
    std::map<std::string, std::string> recorded;  // each path and the id of the blob that the checkout writes there
    for (const std::string& item : engine::split(text->substr(lineEnd + 1), '\0'))
        if (const size_t space = item.find(' '); space != std::string::npos)
            recorded.emplace(item.substr(space + 1), item.substr(0, space));
    std::set<std::string> paths;
    for (const auto& [path, id] : recorded) paths.insert(path);
    const auto purpose = std::ranges::find(PurposeWords, head.at(0)) - std::begin(PurposeWords);
    LeftByCheckOut left{static_cast<CheckOutFor>(std::min<std::ptrdiff_t>(purpose, 2)), head.at(1)};
    const auto tree = headTree(repo);
    for (const std::string& file : unlikeHead(repo, paths)) {
        (holdsOnlyTheCheckOuts(repo, tree.get(), file, recorded.at(file)) ? left.files : left.changedSince)
            .insert(file);
        if (blobIn(tree.get(), file)) left.inHead.insert(file);
    }
    if (left.files.empty() && left.changedSince.empty()) {
        checkOutDone(repo);
        return std::nullopt;
    }
    return left;
}

}  // namespace WorkbookToJson::help::git
