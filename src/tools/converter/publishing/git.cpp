/*
 * Wraps libgit2 calls so that a negative result becomes an exception carrying git's last message,
 * explained and stripped of accounts. Objects come back through make, which checks the call and
 * pairs the pointer with its release function, so an early throw leaks none of them.
 */
#include "tools/converter/publishing/git.h"

#include <stdexcept>

#include "engine/core/strings.h"
#include "tools/converter/publishing/explain.h"

namespace WorkbookToJson::help::git {

void startLibrary() { [[maybe_unused]] static const int started = git_libgit2_init(); }

void check(int result) {
    if (result >= 0) return;
    const git_error* error = git_error_last();
    throw std::runtime_error("git: " +
                             engine::withoutAccounts(explain::explained(error ? error->message : "unknown error")));
}

Owned<git_index> indexOf(git_repository* repo) {
    Owned<git_index> index = make(git_index_free, git_repository_index, repo);
    // Without force, the file is read again only if it changed on disk since the last read;
    // unwritten changes in memory are then lost.
    check(git_index_read(index.get(), 0));
    return index;
}

std::string workingCopyOf(git_repository* repo) {
    const char* top = git_repository_workdir(repo);
    // libgit2 ends folders with a slash, so parent_path only drops it: "/work/book/" gives
    // "/work/book".
    return std::filesystem::path(top ? top : git_repository_path(repo)).parent_path().string();
}

std::string shortName(std::string_view branchReference) {
    if (branchReference.starts_with("refs/heads/")) branchReference.remove_prefix(11);
    return std::string(branchReference);
}

bool hasReference(git_repository* repo, const std::string& name) {
    git_oid id;
    // Any failure counts as absent, not just a missing reference.
    return git_reference_name_to_id(&id, repo, name.c_str()) == 0;
}

std::set<std::string> pathsChanged(git_repository* repo, const git_oid& from, const git_oid& to, bool addedOnly) {
    const auto treeOf = [repo](const git_oid& commitId) {
        const auto commit = make(git_commit_free, git_commit_lookup, repo, &commitId);
        return make(git_tree_free, git_commit_tree, commit.get());
    };
    return pathsChanged(repo, treeOf(from).get(), treeOf(to).get(), addedOnly);
}

std::set<std::string> pathsChanged(git_repository* repo, git_tree* from, git_tree* to, bool addedOnly) {
    const auto diff =
        make(git_diff_free, git_diff_tree_to_tree, repo, from, to, static_cast<const git_diff_options*>(nullptr));
    std::set<std::string> paths;
    for (size_t n = 0; n < git_diff_num_deltas(diff.get()); ++n) {
        const git_diff_delta* delta = git_diff_get_delta(diff.get(), n);
        // No rename detection runs on the diff, so a moved file appears as one deletion and one
        // addition.
        if (!addedOnly) paths.insert(delta->old_file.path);
        if (!addedOnly || delta->status == GIT_DELTA_ADDED) paths.insert(delta->new_file.path);
    }
    return paths;
}

Owned<git_tree> headTree(git_repository* repo) {
    // An error here is negative, not 1, and falls through to headOf, which throws.
    if (git_repository_head_unborn(repo) == 1) return {nullptr, git_tree_free};
    return make(git_tree_free, git_commit_tree, reinterpret_cast<git_commit*>(commitOf(headOf(repo).get()).get()));
}

}  // namespace WorkbookToJson::help::git
