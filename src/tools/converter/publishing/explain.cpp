#include "tools/converter/publishing/explain.h"

#include "engine/core/strings.h"
#include "tools/converter/publishing/address.h"
#include "tools/converter/publishing/git.h"

namespace WorkbookToJson::help {

std::optional<std::string> explain::usualRemote(git_repository* repo) {
    git_strarray names{};
    git::check(git_remote_list(&names, repo));
    std::optional<std::string> name;
    if (names.count > 0) name = names.count == 1 ? names.strings[0] : "origin";
    git_strarray_dispose(&names);
    return name;
}

bool explain::usualRemoteHas(git_repository* repo, const std::string& branch) {
    const std::optional<std::string> remote = usualRemote(repo);
    return remote && git::hasReference(repo, fmt::format("refs/remotes/{}/{}", *remote, branch));
}

std::string explain::toMendByPushing(git_repository* repo, const std::string& branch,
                                     std::vector<std::string> commands) {
    const std::string top = git::workingCopyOf(repo);
    const std::optional<std::string> remote = usualRemote(repo);
    if (!remote) commands.push_back(Funcs::Git::commandIn(top, "remote add origin ADDRESS"));
    commands.push_back(Funcs::Git::commandIn(top, fmt::format("push -u {} {}", remote.value_or("origin"), branch)));
    return Funcs::Git::toMend(commands, remote ? "; to mend it"
                                               : "; there is no remote yet either: with the address of the one to "
                                                 "publish to in place of ADDRESS, to mend it");
}

std::string explain::indented(std::string_view text, std::string_view prefix) {
    std::string lines;
    for (std::string_view line : engine::split(text, '\n')) {
        line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
        line.remove_prefix(line.rfind('\r') + 1);
        if (!line.empty()) lines += fmt::format("\n  {}{}", prefix, address::withoutAccounts(line));
    }
    return lines;
}

std::string explain::waitingCommits(const Repository& repo, const Branch& branch,
                                    const std::filesystem::path& workingCopy) {
    std::vector<std::string> waiting;
    try {
        waiting = Funcs::Git::unpublishedCommits(repo, branch);
    } catch (const std::exception&) {
        return {};
    }
    if (waiting.empty()) return {};
    std::vector<std::string> quoted;
    for (const std::string& summary : waiting) quoted.push_back('"' + summary + '"');
    if (waiting.size() == 1)
        return fmt::format(
            "\nThe commit {} waits on {} in {}; once that is mended, the next publish pushes it as it "
            "is, message included.",
            quoted[0], branch.name, workingCopy.string());
    return fmt::format(
        "\n{} commits wait on {} in {} ({}); once that is mended, the next publish pushes them as they are, "
        "messages included.",
        waiting.size(), branch.name, workingCopy.string(), fmt::join(quoted, ", "));
}

std::string explain::quoted(std::string_view text) {
    std::string word = "'";
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string explain::explained(std::string_view message, const std::filesystem::path& gitFolder) {
    std::string lock;
    for (const std::string_view named : {"failed to create locked file '", "failed to lock file '"})
        if (message.starts_with(named))
            lock = message.substr(named.size(), message.find('\'', named.size()) - named.size());
    const bool indexLocked = message.starts_with("the index is locked");
    if (indexLocked) lock = gitFolder.empty() ? ".git/index.lock" : (gitFolder / "index.lock").string();
    if (!lock.empty()) {
        const std::string words = fmt::format(
            "the lock {} is there: another git is at work in that repository, or one that was killed left its lock "
            "behind",
            lock);
        if (indexLocked && gitFolder.empty()) return words + "; once no git is at work there, remove it";
        return words +
               Funcs::Git::toMend({"rm -f " + explain::quoted(lock)}, "; once no git is at work there, to mend it");
    }
    if (message.find("No space left on device") != std::string_view::npos)
        return fmt::format("no space is left on the disk ({}): make room there, and publish again", message);
    return std::string(message);
}

std::string explain::failedCheckOut(const Repository& repo, const std::string& branch,
                                    const std::filesystem::path& workingCopy) {
    const git_error* error = git_error_last();
    const std::string lead =
        fmt::format("the branch \"{}\" could not be checked out in {}", branch, workingCopy.string());
    if (error && error->klass != GIT_ERROR_CHECKOUT)
        return fmt::format("{}: {}", lead,
                           address::withoutAccounts(explained(error->message, git_repository_path(repo.handle()))));
    return fmt::format("{}: changes there that are not committed stand in the way (\"{}\" lists them){}", lead,
                       Funcs::Git::commandIn(workingCopy, "status"),
                       Funcs::Git::toMend({Funcs::Git::commandIn(workingCopy, "stash push --include-untracked")}));
}

namespace {

/// Whether the index holds what the current commit holds, as before a merge wrote its own.
bool indexIsHeads(git_repository* repo) {
    const auto tree =
        git::make(git_tree_free, git_tree_lookup, repo,
                  git_commit_tree_id(reinterpret_cast<git_commit*>(git::commitOf(git::headOf(repo).get()).get())));
    const auto index = git::indexOf(repo);
    const auto diff = git::make(git_diff_free, git_diff_tree_to_index, repo, tree.get(), index.get(),
                                static_cast<const git_diff_options*>(nullptr));
    return git_diff_num_deltas(diff.get()) == 0;
}

/// A merge that git began and a kill cut short: its lock is still there, or the index holds neither a conflict nor
/// anything of the other side. Finished as it stands, it would drop the other side's changes.
std::optional<std::string> cutShortMerge(const Repository& repo, const std::vector<std::string>& conflicts) {
    const std::string lock = (std::filesystem::path(git_repository_path(repo.handle())) / "index.lock").string();
    if (std::filesystem::exists(lock)) return lock;
    if (conflicts.empty() && indexIsHeads(repo.handle())) return "";
    return std::nullopt;
}

/// The files that a merge cut short wrote of those that the other side adds, which no commit holds: the working copy
/// drops them with the merge.
std::vector<std::string> addedByMerge(git_repository* repo) {
    std::vector<git_oid> theirs;
    git::check(git_repository_mergehead_foreach(
        repo,
        [](const git_oid* id, void* found) {
            static_cast<std::vector<git_oid>*>(found)->push_back(*id);
            return 0;
        },
        &theirs));
    const git_oid ours = *git_reference_target(git::headOf(repo).get());
    std::vector<std::string> written;
    for (const git_oid& id : theirs)
        for (const std::string& path : git::pathsChanged(repo, ours, id, true))
            if (std::filesystem::exists(std::filesystem::path(git::workingCopyOf(repo)) / path))
                written.push_back(explain::quoted(path));
    return written;
}

/// The locks that committing the merge takes and a killed git left behind: HEAD's and its branch's.
std::vector<std::string> commitLocks(git_repository* repo) {
    std::vector<std::filesystem::path> locks = {std::filesystem::path(git_repository_path(repo)) / "HEAD.lock"};
    git_reference* head = nullptr;
    if (git_reference_lookup(&head, repo, "HEAD") == 0 && git_reference_symbolic_target(head))
        locks.push_back(std::filesystem::path(git_repository_commondir(repo)) /
                        (git_reference_symbolic_target(head) + std::string(".lock")));
    git_reference_free(head);
    std::vector<std::string> left;
    for (const std::filesystem::path& lock : locks)
        if (std::filesystem::exists(lock)) left.push_back(lock.lexically_normal().string());
    return left;
}

}  // namespace

std::string explain::unfinishedMerge(const Repository& repo, const std::filesystem::path& workingCopy) {
    const std::vector<std::string> files = Funcs::Git::conflictedFiles(repo);
    if (const std::optional<std::string> lock = cutShortMerge(repo, files)) {
        std::vector<std::string> commands;
        if (!lock->empty()) commands.push_back("rm -f " + explain::quoted(*lock));
        // What it wrote of the remote's files stays in the working copy after "git merge --abort", and the next
        // publish would take it, cut short as it may be, for a change of ours.
        commands.push_back(Funcs::Git::commandIn(workingCopy, "reset --hard"));
        if (const std::vector<std::string> added = addedByMerge(repo.handle()); !added.empty())
            commands.push_back(
                Funcs::Git::commandIn(workingCopy, fmt::format("clean -f -- {}", fmt::join(added, " "))));
        return fmt::format(
            "a merge of the remote's changes into {} was begun and cut short{}, so what it wrote is not the merge: "
            "finished as it stands, it would drop the remote's changes. Drop it instead, with what it wrote in the "
            "working copy; the commits of the working copy stay as they are, and the next publish merges again{}",
            workingCopy.string(),
            lock->empty() ? "" : fmt::format(" (the git that made it was killed, and left its lock {})", *lock),
            Funcs::Git::toMend(commands, "; once no git is at work there, to mend it"));
    }
    const std::vector<std::string> locks = commitLocks(repo.handle());
    std::vector<std::string> commit;
    for (const std::string& lock : locks) commit.push_back("rm -f " + explain::quoted(lock));
    commit.push_back(Funcs::Git::commandIn(workingCopy, "add --all"));
    commit.push_back(Funcs::Git::commandIn(workingCopy, "commit --no-edit"));
    if (files.empty())
        return fmt::format(
            "the merge of the remote's changes into {} is made but not committed, and no file holds a "
            "conflict{}{}\nThe "
            "next publish then pushes it.",
            workingCopy.string(),
            locks.empty()
                ? ""
                : fmt::format(" (the git that was committing it was killed, and left {})", fmt::join(locks, " and ")),
            Funcs::Git::toMend(commit, locks.empty() ? "; to mend it" : "; once no git is at work there, to mend it"));
    const std::string listed =
        fmt::format(" in {} file{} ({})", files.size(), files.size() == 1 ? "" : "s", fmt::join(files, ", "));
    return fmt::format(
        "the merge of the remote's changes into {} stopped on conflicts{}{}\nThe next publish then pushes the merge "
        "(\"git merge --abort\" would drop it, and the next publish would meet the same conflicts again).",
        workingCopy.string(), listed,
        Funcs::Git::toMend(commit, ": edit each of them there to hold what it should, and then, to mend it"));
}

namespace Funcs::Git {

std::string commandIn(const std::filesystem::path& folder, std::string_view arguments) {
    return fmt::format("git -C {} {}", explain::quoted(std::filesystem::absolute(folder).lexically_normal().string()),
                       arguments);
}

std::string toMend(const std::vector<std::string>& commands, std::string_view lead) {
    std::string text = fmt::format("{}, run{}:", lead, commands.size() == 1 ? "" : " in turn");
    for (const std::string& command : commands) text += "\n  " + command;
    return text;
}

std::vector<std::string> unpublishedCommits(const Repository& repo, const Branch& branch) {
    const std::string reference = "refs/heads/" + branch.name;
    const auto walk = git::make(git_revwalk_free, git_revwalk_new, repo.handle());
    git::check(git_revwalk_sorting(walk.get(), GIT_SORT_TOPOLOGICAL | GIT_SORT_REVERSE));
    git::check(git_revwalk_push_ref(walk.get(), reference.c_str()));
    git::check(git_revwalk_hide_ref(walk.get(), git::upstreamOf(repo.handle(), reference).c_str()));
    std::vector<std::string> summaries;
    for (git_oid id; git_revwalk_next(&id, walk.get()) == 0;) {
        const auto commit = git::make(git_commit_free, git_commit_lookup, repo.handle(), &id);
        const char* summary = git_commit_summary(commit.get());
        summaries.emplace_back(summary ? summary : "");
    }
    return summaries;
}

}  // namespace Funcs::Git
}  // namespace WorkbookToJson::help
