/*
 * Makes commits through libgit2, and tells the user which setting is missing when git has no
 * identity to sign them with. Both ways to commit end in commitIndex, which writes the tree of an
 * index held in memory, commits it on HEAD and only then saves that index to disk.
 */
#include <stdexcept>
#include <vector>

#include "tools/converter/funcs.h"
#include "tools/converter/publishing/git.h"

namespace WorkbookToJson::help {

git::Owned<git_signature> git::signatureOf(git_repository* repo) {
    git_signature* made = nullptr;
    if (git_signature_default(&made, repo) >= 0) return {made, git_signature_free};
    // Git's own words say only that a value was not found.
    const git_error* error = git_error_last();
    // Copied before the configuration is read, since a later libgit2 call may replace the last
    // error.
    const std::string reason = error ? error->message : "unknown error";
    const auto config = configOf(repo);
    // With both values missing, only "user.name" is reported; the e-mail's turn comes on the next
    // try.
    for (const char* key : {"user.name", "user.email"}) {
        if (!tryReadText(git_config_get_string_buf, config.get(), key).value_or("").empty()) continue;
        const bool name = key == std::string_view("user.name");
        throw std::runtime_error(fmt::format(
            "git: the working copy {} has no \"{}\" in its git configuration, and commits are signed with it "
            "(put your own {} in the command){}",
            workingCopyOf(repo), key, name ? "name" : "e-mail",
            Funcs::Git::toMend({Funcs::Git::commandIn(
                workingCopyOf(repo), fmt::format("config {} {}", key, name ? "'Your Name'" : "you@example.org"))})));
    }
    throw std::runtime_error("git: " + reason);
}

bool git::commitIndex(git_repository* repo, git_index* index, const std::string& message) {
    std::vector<git_oid> parentIds;
    // A branch without a commit gives no parent, so its first commit becomes a root.
    if (git_repository_head_unborn(repo) == 0) parentIds.push_back(*git_reference_target(headOf(repo).get()));
    const auto collect = [](const git_oid* id, void* ids) {
        static_cast<std::vector<git_oid>*>(ids)->push_back(*id);
        return 0;
    };
    // The merged heads come after HEAD's commit, which must stay the first parent:
    // git_commit_create refuses to update HEAD otherwise.
    if (git_repository_state(repo) == GIT_REPOSITORY_STATE_MERGE)
        check(git_repository_mergehead_foreach(repo, collect, &parentIds));
    // Owns the commits that `parents` only points to, so it must outlive git_commit_create.
    std::vector<Owned<git_commit>> held;
    std::vector<const git_commit*> parents;
    for (const git_oid& id : parentIds)
        parents.push_back(held.emplace_back(make(git_commit_free, git_commit_lookup, repo, &id)).get());

    git_oid treeId, commitId;
    check(git_index_write_tree(&treeId, index));
    // Only with one parent: a merge whose tree equals HEAD's is still committed, as it records the
    // other side.
    if (parents.size() == 1 && git_oid_equal(&treeId, git_commit_tree_id(parents[0]))) {
        // Staged as the commit has it: a run killed once it had committed left the index as it was before.
        check(git_index_write(index));
        return false;
    }
    const auto tree = make(git_tree_free, git_tree_lookup, repo, &treeId);
    const auto signature = signatureOf(repo);
    check(git_commit_create(&commitId, repo, "HEAD", signature.get(), signature.get(), nullptr, message.c_str(),
                            tree.get(), parents.size(), parents.data()));
    // Once the commit holds them: a kill before leaves the index as it was.
    check(git_index_write(index));
    // Ends the merge by removing MERGE_HEAD; left there, the next commit would take the merged
    // heads as parents again.
    check(git_repository_state_cleanup(repo));
    return true;
}

namespace Funcs::Git {

// Stands in only where no message is given; an empty one from the caller is kept.
constexpr const char* DefaultMessage = "Here's a commit i made!";

void Commit(const Repository& _repo, const std::optional<std::string>& _msg) {
    git::commitIndex(_repo.handle(), git::indexOf(_repo.handle()).get(), _msg.value_or(DefaultMessage));
}

bool commitEverything(const Repository& repo, const std::optional<std::string>& message) {
    const auto index = git::indexOf(repo.handle());
    git::stageEverything(index.get());
    return git::commitIndex(repo.handle(), index.get(), message.value_or(DefaultMessage));
}

// Builds a signature and drops it, so that a missing identity throws here without an index or a
// commit being touched.
void requireIdentity(const Repository& repo) { git::signatureOf(repo.handle()); }

}  // namespace Funcs::Git
}  // namespace WorkbookToJson::help
