/*
 * Works on a local git working copy through libgit2: opens it, stages its files, switches its
 * branch, and tells whether a branch can be published. `Repository` holds the handle that the
 * functions of `Funcs::Git` borrow, so a `Repository` must outlive the calls made with it. The
 * `require` functions change nothing and throw with the commands that mend the matter, while
 * `CheckOut` prints a line and gives back nothing when it is refused. The helpers at the top find
 * which of several linked working copies holds a branch.
 */
#include <iostream>
#include <stdexcept>

#include "tools/converter/define_const.h"
#include "tools/converter/funcs.h"
#include "tools/converter/publishing/explain.h"
#include "tools/converter/publishing/git.h"

namespace WorkbookToJson::help {

namespace {

/// Whether the repository's HEAD names the branch, as it does on an unborn branch too.
bool hasCheckedOut(git_repository* repo, const char* branchReference) {
    // The lookup does not follow HEAD, so its target is the branch's full name even when that
    // branch has no commit yet. A detached HEAD has no symbolic target, and the null that comes
    // back counts as no match.
    git_reference* head = nullptr;
    if (git_reference_lookup(&head, repo, "HEAD") < 0) return false;
    const git::Owned<git_reference> held(head, git_reference_free);
    const char* target = git_reference_symbolic_target(head);
    return target && std::string_view(target) == branchReference;
}

/// The repository that a linked working copy was added to, or the repository itself.
git::Owned<git_repository> mainOf(git_repository* repo) {
    // In a linked working copy the common folder is that of the main repository, which is needed
    // because the list of working copies is asked of it.
    return git::make(git_repository_free, git_repository_open,
                     git_repository_is_worktree(repo) ? git_repository_commondir(repo) : git_repository_path(repo));
}

/// The top of a working copy of the repository, other than this one, that has the branch checked out.
std::optional<std::string> otherWorkingCopyWith(git_repository* repo, const char* branchReference) {
    const std::string ours = git::workingCopyOf(repo);
    const auto main = mainOf(repo);
    // The main working copy is not among the names that libgit2 lists as worktrees, so it is asked
    // on its own first. A bare main repository has no working copy to ask.
    if (!git_repository_is_bare(main.get()) && git::workingCopyOf(main.get()) != ours &&
        hasCheckedOut(main.get(), branchReference))
        return git::workingCopyOf(main.get());
    git_strarray names{};
    git::check(git_worktree_list(&names, main.get()));
    std::optional<std::string> found;
    for (size_t n = 0; n < names.count && !found; ++n) {
        // Both start as null in each round, so the frees below do nothing for what was not opened.
        // A worktree that cannot be looked up or opened, for instance because its folder is gone,
        // is passed over.
        git_worktree* worktree = nullptr;
        git_repository* opened = nullptr;
        if (git_worktree_lookup(&worktree, main.get(), names.strings[n]) == 0 &&
            git_repository_open_from_worktree(&opened, worktree) == 0 && git::workingCopyOf(opened) != ours &&
            hasCheckedOut(opened, branchReference))
            found = git::workingCopyOf(opened);
        git_repository_free(opened);
        git_worktree_free(worktree);
    }
    git_strarray_dispose(&names);
    return found;
}

/// Where the branch is checked out, when that keeps this working copy from checking it out: git lets a branch be
/// checked out in one working copy at a time. Empty when libgit2 says so but the place cannot be found.
std::optional<std::string> checkedOutElsewhere(git_repository* repo, const git_reference* branch) {
    // libgit2 counts this working copy as well, so a branch that is checked out here is ruled out
    // first. Only 1 means checked out; 0 and the negative error codes both end as not elsewhere.
    if (hasCheckedOut(repo, git_reference_name(branch)) || git_branch_is_checked_out(branch) != 1) return std::nullopt;
    return otherWorkingCopyWith(repo, git_reference_name(branch)).value_or("");
}

}  // namespace

// Changes the index in memory only; the caller has to write it. Ignored files stay out, as the
// default flag does not force them in.
void git::stageEverything(git_index* index) {
    // `git_strarray` wants pointers to characters that may be changed, so the pattern lives in a
    // string of its own and not in a literal.
    std::string everything = "*";
    char* pattern = everything.data();
    const git_strarray patterns{&pattern, 1};
    check(git_index_add_all(index, &patterns, GIT_INDEX_ADD_DEFAULT, nullptr, nullptr));
}

std::string git::upstreamOf(git_repository* repo, const std::string& branchReference) {
    if (std::optional<std::string> upstream = tryReadText(git_branch_upstream_name, repo, branchReference.c_str()))
        return *upstream;
    const std::string branch = shortName(branchReference), top = workingCopyOf(repo);
    // With a usual remote "origin" that has the branch "dev", the command offered is `branch
    // --set-upstream-to=origin/dev dev`. When the remote lacks the branch there is nothing to
    // track yet, so a push is offered.
    throw std::runtime_error(fmt::format(
        "git: the branch \"{}\" of {} tracks no remote branch, so it cannot be pulled or pushed{}", branch, top,
        explain::usualRemoteHas(repo, branch)
            ? Funcs::Git::toMend({Funcs::Git::commandIn(
                  top, fmt::format("branch --set-upstream-to={0}/{1} {1}", *explain::usualRemote(repo), branch))})
            : explain::toMendByPushing(repo, branch)));
}

Repository::Repository(const std::filesystem::path& workingCopy) {
    // libgit2 has to be started before its other calls. The constructor and the two static
    // functions below may each be the first to use it, so each starts it.
    git::startLibrary();
    m_handle = git::make(git_repository_free, git_repository_open, workingCopy.c_str());
    git::readShallowCommitsAsRoots(handle());
}

bool Repository::isAt(const std::filesystem::path& folder) {
    git::startLibrary();
    // Looks at this folder alone and not at its parents. The null in place of a result asks only
    // whether a repository could be opened.
    return git_repository_open_ext(nullptr, folder.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr) == 0;
}

std::optional<std::filesystem::path> Repository::workingCopyAround(const std::filesystem::path& folder) {
    git::startLibrary();
    // Climbs from the folder through its parents to a repository, without crossing into another
    // file system, as the 0 asks.
    const std::optional<std::string> found =
        git::tryReadText(git_repository_discover, folder.c_str(), 0, static_cast<const char*>(nullptr));
    if (!found) return std::nullopt;
    const auto repo = git::make(git_repository_free, git_repository_open, found->c_str());
    if (git_repository_is_bare(repo.get())) return std::nullopt;
    return git::workingCopyOf(repo.get());
}

std::filesystem::path Repository::top() const { return git::workingCopyOf(handle()); }

// True for a merge, a rebase, a revert, a cherry-pick and the like, so whenever `isMerging` is
// true this is too.
bool Repository::isMidOperation() const { return git_repository_state(handle()) != GIT_REPOSITORY_STATE_NONE; }

bool Repository::isMerging() const { return git_repository_state(handle()) == GIT_REPOSITORY_STATE_MERGE; }

bool Repository::isBare() const { return git_repository_is_bare(handle()); }

bool Repository::hasBranch(const std::string& name) const {
    git_reference* found = nullptr;
    const int result = git_branch_lookup(&found, handle(), name.c_str(), GIT_BRANCH_LOCAL);
    // Freed before the check, which may throw; freeing null does nothing. Only a missing branch
    // gives false, and other errors, such as an invalid name, go to the check.
    git_reference_free(found);
    if (result == GIT_ENOTFOUND) return false;
    git::check(result);
    return true;
}

namespace Funcs::Git {

void AddAllIndex(const Repository& _repo) {
    const auto index = git::indexOf(_repo.handle());
    git::stageEverything(index.get());
    // Without this the staging would be lost with the index object, as it has not reached the
    // disk.
    git::check(git_index_write(index.get()));
}

bool tracks(const Repository& repo, const std::string& path) {
    // The entry belongs to the index, which lives only to the end of this condition, so the
    // pointer is tested and not kept. Stage 0 passes over a path in conflict, which may still be
    // found in the tree of HEAD.
    if (git_index_get_bypath(git::indexOf(repo.handle()).get(), path.c_str(), 0)) return true;
    const auto tree = git::headTree(repo.handle());
    git_tree_entry* entry = nullptr;
    if (!tree || git_tree_entry_bypath(&entry, tree.get(), path.c_str()) != 0) return false;
    git_tree_entry_free(entry);
    return true;
}

// Takes only the exact letters "d" and "r"; a full branch name, an empty text or another letter
// gives null, which `CheckOut` treats like a missing branch.
const char* branchNamed(std::string_view _brench) {
    if (_brench == "d") return DefineConst::Git::branchDev;
    if (_brench == "r") return DefineConst::Git::branchStaging;
    return nullptr;
}

std::optional<Branch> CheckOut(const Repository& _repo, const std::string& _brench) {
    const char* name = branchNamed(_brench);
    git_reference* found = nullptr;
    if (!name || git_branch_lookup(&found, _repo.handle(), name, GIT_BRANCH_LOCAL) < 0) {
        std::cout << "repository return null object when branch not exists\n";
        return std::nullopt;
    }
    const git::Owned<git_reference> branch(found, git_reference_free);
    // The files are written before HEAD is moved, so whatever would keep HEAD from moving is checked first.
    if (checkedOutElsewhere(_repo.handle(), found) ||
        git::checkOutSafely(_repo.handle(), found, git::CheckOutFor::Switch, name) < 0) {
        std::cout << "repository return null object when false Checkout\n";
        return std::nullopt;
    }
    // A failure from here on throws, unlike the refusals above, which give back nothing.
    git::check(git_repository_set_head(_repo.handle(), git_reference_name(found)));
    git::checkOutDone(_repo.handle());
    return Branch{name};
}

void requireBranch(const Repository& repo, const std::string& name) {
    if (repo.hasBranch(name)) return;
    git_repository* handle = repo.handle();
    const std::string top = git::workingCopyOf(handle);
    std::string mend;
    // The remote's branch comes first, as a branch made from it keeps its history: for "dev" on
    // "origin" the command is `branch dev origin/dev`. An unborn HEAD has no commit to branch
    // from, so that case makes a first one.
    if (explain::usualRemoteHas(handle, name))
        mend = toMend({commandIn(top, fmt::format("branch {0} {1}/{0}", name, *explain::usualRemote(handle)))});
    else if (git_repository_head_unborn(handle) == 1)
        mend = explain::toMendByPushing(
            handle, name,
            {commandIn(top, "checkout -b " + name), commandIn(top, "commit --allow-empty -m 'First commit'")});
    else
        mend = explain::toMendByPushing(handle, name, {commandIn(top, "branch " + name)});
    throw std::runtime_error(fmt::format("the working copy {} has no branch \"{}\" to publish to{}", top, name, mend));
}

// Looks up a local branch, so `requireBranch` belongs before it.
void requireNotCheckedOutElsewhere(const Repository& repo, const std::string& name) {
    const auto branch = git::make(git_reference_free, git_branch_lookup, repo.handle(), name.c_str(), GIT_BRANCH_LOCAL);
    const std::optional<std::string> where = checkedOutElsewhere(repo.handle(), branch.get());
    if (!where) return;
    const std::string top = git::workingCopyOf(repo.handle());
    // An empty place means that the branch is held somewhere that could not be found, so the
    // reader is sent to git's own list.
    if (where->empty())
        throw std::runtime_error(fmt::format(
            "the branch \"{}\" is checked out in another working copy of the repository of {} (\"{}\" lists them), "
            "and git lets a branch be checked out in one working copy at a time",
            name, top, commandIn(top, "worktree list")));
    throw std::runtime_error(fmt::format(
        "the branch \"{}\" is checked out in another working copy, {}, and git lets a branch be checked out in one "
        "working copy at a time, so {} cannot switch to it: publish from that one, or let it leave the branch with "
        "its files as they are{}",
        name, *where, top, toMend({commandIn(*where, "switch --detach")})));
}

void requireUpstream(const Repository& repo, const Branch& branch) {
    // Called only for what it throws; the name it returns is dropped. The full reference is
    // needed, so "dev" becomes "refs/heads/dev".
    git::upstreamOf(repo.handle(), "refs/heads/" + branch.name);
}

// Gives the short names of local branches that follow a branch of a remote. One without an
// upstream, or whose upstream is another local branch, is left out.
std::vector<std::string> GetAvailableBranchNames(const Repository& _repo) {
    std::vector<std::string> names;
    const auto branches =
        git::make(git_branch_iterator_free, git_branch_iterator_new, _repo.handle(), GIT_BRANCH_LOCAL);
    git_reference* next = nullptr;
    // Each step hands over a new reference, which the loop body must free. An error ends the loop
    // just as the end of the list does.
    for (git_branch_t kind{}; git_branch_next(&next, &kind, branches.get()) == 0;) {
        const git::Owned<git_reference> branch(next, git_reference_free);
        git_reference* upstream = nullptr;
        if (git_branch_upstream(&upstream, next) == 0 && git_reference_is_remote(upstream))
            names.emplace_back(git_reference_shorthand(next));
        git_reference_free(upstream);
    }
    return names;
}

}  // namespace Funcs::Git
}  // namespace WorkbookToJson::help
