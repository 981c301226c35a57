#pragma once

#include <git2.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

// What the publishing steps share of libgit2: its calls with their errors thrown, and the objects they hand out.
namespace WorkbookToJson::help::git {

/// Before the first call of the library; again does nothing.
void startLibrary();

/// Throws git's own words for a failed call, with every address in them shown without its account.
void check(int result);

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// Calls a libgit2 function that hands out a new object through its first argument.
template <class T, class Function, class... Args>
Owned<T> make(void (*release)(T*), Function function, Args... args) {
    T* made = nullptr;
    check(function(&made, args...));
    return {made, release};
}

/// None when git finds nothing to read.
template <class Function, class... Args>
std::optional<std::string> tryReadText(Function function, Args... args) {
    git_buf buffer{};
    const int result = function(&buffer, args...);
    if (result == GIT_ENOTFOUND) return std::nullopt;
    check(result);
    std::string text(buffer.ptr, buffer.size);
    git_buf_dispose(&buffer);
    return text;
}

template <class Function, class... Args>
std::string readText(Function function, Args... args) {
    const std::optional<std::string> text = tryReadText(function, args...);
    if (!text) check(GIT_ENOTFOUND);  // with git's own words
    return text.value();
}

inline Owned<git_reference> headOf(git_repository* repo) { return make(git_reference_free, git_repository_head, repo); }

Owned<git_index> indexOf(git_repository* repo);

inline Owned<git_object> commitOf(const git_reference* reference) {
    return make(git_object_free, git_reference_peel, reference, GIT_OBJECT_COMMIT);
}

inline Owned<git_config> configOf(git_repository* repo) { return make(git_config_free, git_repository_config, repo); }

/// What a checkout is for: a switch to a branch, a pull that moves the branch to the remote's commits, or a merge of
/// them.
enum class CheckOutFor { Switch, Pull, Merge };

/// Writes the commit's files over those of the working copy, and fails without writing any when a change there that
/// is not committed would be lost. Until `checkOutDone`, the working copy records that the checkout of the branch is
/// under way, with the files that it may write (those that it changes and that hold no change of the working copy) and
/// the blob that it writes in each.
int checkOutSafely(git_repository* repo, const git_reference* reference, CheckOutFor purpose,
                   const std::string& branch);

/// Of a merge into the branch that a kill cut short, records as a checkout does the files that it may have written
/// and what it writes in each, so that those alone are put back and a file changed since is left to the designer.
void recordCutShortMerge(git_repository* repo, const std::string& branch);

/// Once the branch, or HEAD, names the commit that was checked out.
void checkOutDone(git_repository* repo);

/// What a checkout that was cut short left: the files that it may have written and that are not as HEAD has them.
struct LeftByCheckOut {
    CheckOutFor purpose;
    std::string branch;
    std::set<std::string> files;
    /// Those of them that were changed since: they hold more than the checkout wrote or HEAD has.
    std::set<std::string> changedSince;
    /// Those of both that HEAD holds; it lacks the others.
    std::set<std::string> inHead;
};

/// None when no checkout was cut short, or when it left every file as HEAD has it: then its record is dropped.
std::optional<LeftByCheckOut> leftByCheckOut(git_repository* repo);

/// Where the working copy is a shallow clone, its oldest commits read as git reads them, without the parents that it
/// lacks, for as long as the repository is open.
void readShallowCommitsAsRoots(git_repository* repo);

/// The top of the working copy, or a bare repository itself.
std::string workingCopyOf(git_repository* repo);

/// "dev" of "refs/heads/dev".
std::string shortName(std::string_view branchReference);

bool hasReference(git_repository* repo, const std::string& name);

/// The paths of the files that differ between the trees of two commits, or only of those that the second adds.
std::set<std::string> pathsChanged(git_repository* repo, const git_oid& from, const git_oid& to,
                                   bool addedOnly = false);

/// The same of two trees, the first of which may be none.
std::set<std::string> pathsChanged(git_repository* repo, git_tree* from, git_tree* to, bool addedOnly = false);

/// The tree of HEAD's commit; none on a branch without commits.
Owned<git_tree> headTree(git_repository* repo);

/// Such as "refs/remotes/origin/dev"; fails, saying how to mend it, when the branch tracks no remote branch.
std::string upstreamOf(git_repository* repo, const std::string& branchReference);

/// The name and e-mail of "user.name" and "user.email"; fails, saying how to mend it, when one is missing.
Owned<git_signature> signatureOf(git_repository* repo);

/// Commits the index on top of the current commit and of those being merged, and then writes it; makes no commit when
/// nothing changed, and then writes the index alone and says false.
bool commitIndex(git_repository* repo, git_index* index, const std::string& message);

/// Stages every change of the working copy in the index, and leaves the index's file as it was.
void stageEverything(git_index* index);

}  // namespace WorkbookToJson::help::git
