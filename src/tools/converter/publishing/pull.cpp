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

/// Fails as the merge or fast-forward into the working copy did, once the files that it wrote before a fault of the
/// system (a full disk) are put back as the current commit has them: the next publish would stage them as changes of
/// ours, cut short as they may be. It writes only files that the fetched commits change and that differ from ours,
/// and git writes none of them that holds a change of the working copy: it then refuses before writing anything.
void checkFilesOfMerge(git_repository* repo, const git_annotated_commit* theirs, int result) {
    const git_error* error = git_error_last();
    if (result >= 0 || !error || error->klass != GIT_ERROR_OS) return git::check(result);
    const std::string fault = error->message;
    const git_oid ours = *git_reference_target(git::headOf(repo).get()), &fetched = *git_annotated_commit_id(theirs);
    git_oid base;
    git::check(git_merge_base(&base, repo, &ours, &fetched));
    const std::set<std::string> written = git::pathsChanged(repo, ours, fetched),
                                changed = git::pathsChanged(repo, base, fetched);
    std::vector<char*> paths;
    for (const std::string& path : written)
        if (changed.contains(path)) paths.push_back(const_cast<char*>(path.c_str()));
    git_checkout_options options = GIT_CHECKOUT_OPTIONS_INIT;
    options.checkout_strategy = GIT_CHECKOUT_FORCE | GIT_CHECKOUT_REMOVE_UNTRACKED |
                                GIT_CHECKOUT_DISABLE_PATHSPEC_MATCH | GIT_CHECKOUT_DONT_UPDATE_INDEX;
    options.paths = {paths.data(), paths.size()};
    const bool restored = paths.empty() || git_checkout_head(repo, &options) >= 0;
    const std::string said =
        restored
            ? fault
            : fmt::format("{}; the files that the merge wrote before it could not all be put back (\"{}\" lists them)",
                          fault, Funcs::Git::commandIn(git::workingCopyOf(repo), "status"));
    git_error_set_str(GIT_ERROR_OS, said.c_str());
    git::check(result);
}

/// Moves the branch and its files to the fetched commit, which holds every commit of the branch.
void fastForward(git_repository* repo, git_reference* head, const git_reference* upstream,
                 const git_annotated_commit* theirs) {
    checkFilesOfMerge(
        repo, theirs,
        git::checkOutSafely(repo, upstream, git::CheckOutFor::Pull, git::shortName(git_reference_name(head))));
    git::make(git_reference_free, git_reference_set_target, head, git_annotated_commit_id(theirs),
              "pull: fast-forward");
    git::checkOutDone(repo);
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
    checkFilesOfMerge(repo, theirs, git_merge(repo, &theirs, 1, nullptr, nullptr));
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
