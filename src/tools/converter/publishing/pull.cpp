#include <stdexcept>

#include "tools/converter/funcs.h"
#include "tools/converter/publishing/git.h"
#include "tools/converter/publishing/transfer.h"

namespace WorkbookToJson::help {
namespace {

/// The remote branch that the branch tracks, as the last fetch left it.
git::Owned<git_reference> fetchedUpstream(git_repository* repo, const git_reference* head) {
    const std::string upstream = git::upstreamOf(repo, git_reference_name(head));
    if (git::hasReference(repo, upstream))
        return git::make(git_reference_free, git_reference_lookup, repo, upstream.c_str());
    const std::string branch = git::shortName(git_reference_name(head)),
                      remote = git::readText(git_branch_upstream_remote, repo, git_reference_name(head)),
                      remoteBranch =
                          git::shortName(git::readText(git_branch_upstream_merge, repo, git_reference_name(head)));
    throw std::runtime_error(fmt::format(
        "git: the remote \"{}\" of {} has no branch \"{}\" yet, as on a first publish to it, so there is nothing to "
        "pull into \"{}\"{}",
        remote, git::workingCopyOf(repo), remoteBranch, branch,
        Funcs::Git::toMend({Funcs::Git::commandIn(
            git::workingCopyOf(repo),
            fmt::format("push -u {} {}", remote, branch == remoteBranch ? branch : branch + ":" + remoteBranch))})));
}

/// Moves the branch and its files to the fetched commit, which holds every commit of the branch.
void fastForward(git_repository* repo, git_reference* head, const git_reference* upstream,
                 const git_annotated_commit* theirs) {
    git::check(git::checkOutSafely(repo, upstream));
    git::make(git_reference_free, git_reference_set_target, head, git_annotated_commit_id(theirs),
              "pull: fast-forward");
}

MergeStatus mergeUpstream(git_repository* repo, git_reference* head) {
    const auto upstream = fetchedUpstream(repo, head);
    const auto fetched = git::make(git_annotated_commit_free, git_annotated_commit_from_ref, repo, upstream.get());
    const git_annotated_commit* theirs = fetched.get();
    git_merge_analysis_t analysis{};
    git_merge_preference_t preference{};
    git::check(git_merge_analysis(&analysis, &preference, repo, &theirs, 1));
    if (analysis & GIT_MERGE_ANALYSIS_UP_TO_DATE) return MergeStatus::UpToDate;
    if (analysis & GIT_MERGE_ANALYSIS_FASTFORWARD) {
        fastForward(repo, head, upstream.get(), theirs);
        return MergeStatus::FastForward;
    }
    git::check(git_merge(repo, &theirs, 1, nullptr, nullptr));
    const auto index = git::indexOf(repo);
    if (git_index_has_conflicts(index.get())) return MergeStatus::Conflicts;
    git::commitIndex(repo, index.get(), git::readText(git_repository_message, repo));
    return MergeStatus::NonFastForward;
}

}  // namespace

namespace Funcs::Git {

MergeStatus Pull(const Repository& _repo) {
    // A missing name or e-mail must fail before the merge has touched the working copy.
    git::signatureOf(_repo.handle());
    const auto head = git::headOf(_repo.handle());
    Transfer(_repo.handle(), git_reference_name(head.get())).fetch();
    return mergeUpstream(_repo.handle(), head.get());
}

std::vector<std::string> conflictedFiles(const Repository& repo) {
    const auto index = git::indexOf(repo.handle());
    const auto conflicts = git::make(git_index_conflict_iterator_free, git_index_conflict_iterator_new, index.get());
    std::vector<std::string> paths;
    const git_index_entry *ancestor, *ours, *theirs;
    while (git_index_conflict_next(&ancestor, &ours, &theirs, conflicts.get()) == 0)
        paths.emplace_back((ours ? ours : theirs ? theirs : ancestor)->path);
    return paths;
}

}  // namespace Funcs::Git
}  // namespace WorkbookToJson::help
