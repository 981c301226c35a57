/*
 * Turns the state of a repository after a failed or killed git into a message with the shell
 * commands that mend it. The explain functions look for locks, for files that a checkout left and
 * for a merge not finished, and collect commands in the order they must run: first the removal of
 * locks, then git's own. commandIn and quoted make each command fit to paste into a shell, and
 * toMend puts the list under its lead. Several functions return a piece to append to another
 * message, empty where there is nothing to tell. The commands are only printed here, not run.
 */
#include "tools/converter/publishing/explain.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "tools/converter/publishing/git.h"

namespace WorkbookToJson::help {

// None without a remote; the only one, whatever its name; with several, "origin", without a check
// that one of them is called so.
std::optional<std::string> explain::usualRemote(git_repository* repo) {
    git_strarray names{};
    git::check(git_remote_list(&names, repo));
    std::optional<std::string> name;
    if (names.count > 0) name = names.count == 1 ? names.strings[0] : "origin";
    git_strarray_dispose(&names);
    return name;
}

// Looks at the remote-tracking branch in the local repository, so the answer is as old as the last
// fetch or push.
bool explain::usualRemoteHas(git_repository* repo, const std::string& branch) {
    const std::optional<std::string> remote = usualRemote(repo);
    return remote && git::hasReference(repo, fmt::format("refs/remotes/{}/{}", *remote, branch));
}

// `commands` holds what must run before the push, and is extended here. Without a remote, "remote
// add origin ADDRESS" goes in front of the push, which then names "origin" too.
std::string explain::toMendByPushing(git_repository* repo, const std::string& branch,
                                     std::vector<std::string> commands) {
    const std::string top = git::workingCopyOf(repo);
    const std::optional<std::string> remote = usualRemote(repo);
    if (!remote) commands.push_back(Funcs::Git::commandIn(top, "remote add origin ADDRESS"));
    // With -u the push also sets the upstream, so that later runs find which remote branch this
    // one belongs to.
    commands.push_back(Funcs::Git::commandIn(top, fmt::format("push -u {} {}", remote.value_or("origin"), branch)));
    return Funcs::Git::toMend(commands, remote ? "; to mend it"
                                               : "; there is no remote yet either: with the address of the one to "
                                                 "publish to in place of ADDRESS, to mend it");
}

// Each line kept begins with a line break, so the result can be appended straight to a heading,
// and text with nothing but blanks gives an empty string.
std::string explain::indented(std::string_view text, std::string_view prefix) {
    std::string lines;
    for (std::string_view line : engine::split(text, '\n')) {
        // The end is trimmed before the last '\r' is sought. Progress output such as "50%\r100%\r"
        // first becomes "50%\r100%" and then "100%", the state a terminal would show last; the
        // other way round, nothing would be left of it. For a blank line find_last_not_of gives
        // npos, and adding 1 makes the length 0.
        line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
        line.remove_prefix(line.rfind('\r') + 1);
        if (!line.empty()) lines += fmt::format("\n  {}{}", prefix, engine::withoutAccounts(line));
    }
    return lines;
}

// An addition to the message of another failure: empty where no commit waits.
std::string explain::waitingCommits(const Repository& repo, const Branch& branch,
                                    const std::filesystem::path& workingCopy) {
    std::vector<std::string> waiting;
    try {
        waiting = Funcs::Git::unpublishedCommits(repo, branch);
    } catch (const std::exception&) {
        // A fault in listing the commits must not take the place of the failure that is being
        // reported.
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

// One word for a POSIX shell. Nothing is special between single quotes but the quote itself, so
// each one closes the word, adds an escaped quote and opens it again: "it's" becomes 'it'\''s'.
// Empty text gives '', still one argument.
std::string explain::quoted(std::string_view text) {
    std::string word = "'";
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

namespace {

/// The git folder that holds the file: the nearest folder above it with a HEAD, and objects of its own or the file
/// that names the folder it shares them with, as a linked working copy's has.
std::optional<std::filesystem::path> gitFolderAround(const std::filesystem::path& file) {
    // From "/w/.git/refs/remotes/origin/main.lock" the walk passes "refs/remotes/origin", which
    // may hold a HEAD of its own, and goes on to "/w/.git", since only that has objects as well.
    // It ends at the root, which has no relative path.
    for (std::filesystem::path folder = file.parent_path(); folder.has_relative_path(); folder = folder.parent_path())
        if (std::filesystem::is_regular_file(folder / "HEAD") &&
            (std::filesystem::is_directory(folder / "objects") ||
             std::filesystem::is_regular_file(folder / "commondir")))
            return folder;
    return std::nullopt;
}

/// The lock that git named, and every other one there beside it.
std::vector<std::string> locksBeside(const std::string& lock) {
    // Written in the same normal form as locksLeft gives, or the comparison below would list the
    // same lock twice. The lock that git named comes first, and stays the only one where no git
    // folder is found around it.
    std::vector<std::string> locks = {std::filesystem::path(lock).lexically_normal().string()};
    if (const std::optional<std::filesystem::path> folder = gitFolderAround(locks[0]))
        for (const std::string& other : explain::locksLeft(*folder))
            if (other != locks[0]) locks.push_back(other);
    return locks;
}

// With -f a lock that has gone in the meantime is no error, and the commands after it can still
// run.
std::vector<std::string> removals(const std::vector<std::string>& locks) {
    std::vector<std::string> commands;
    for (const std::string& lock : locks) commands.push_back("rm -f " + explain::quoted(lock));
    return commands;
}

// The lead wherever commands remove locks: taking the lock of a git still running would let two of
// them write the same file.
constexpr std::string_view NoGitAtWork = "; once no git is at work there, to mend it";

}  // namespace

// Sorted and without duplicates. Locks are sought directly in the git folder ("index.lock",
// "HEAD.lock") and at any depth below its refs ("refs/heads/main.lock"); other subfolders are not
// searched.
std::vector<std::string> explain::locksLeft(const std::filesystem::path& gitFolder) {
    std::set<std::filesystem::path> folders = {gitFolder};
    // A linked working copy keeps its index and HEAD in a folder of its own but shares the
    // branches. With "../.." in "/w/.git/worktrees/x/commondir", "/w/.git" is searched too. An
    // absolute path there replaces the left side of the '/'.
    if (const std::optional<std::string> shared = engine::readFile(gitFolder / "commondir"))
        folders.insert((gitFolder / engine::trim(*shared)).lexically_normal());
    std::set<std::string> locks;
    const auto take = [&locks](const std::filesystem::directory_entry& entry) {
        if (entry.is_regular_file() && entry.path().extension() == ".lock")
            locks.insert(entry.path().lexically_normal().string());
    };
    for (const std::filesystem::path& folder : folders) {
        // With an error code, a folder that is not there gives an iterator already at its end;
        // without one the constructor would throw. A linked working copy's folder may well have no
        // refs.
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) take(entry);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "refs", missing)) take(entry);
    }
    return {locks.begin(), locks.end()};
}

// Recognises faults by the wording of libgit2's messages, so the texts compared here must match it
// to the letter. A message that it does not know comes back unchanged.
std::string explain::explained(std::string_view message, const std::filesystem::path& gitFolder) {
    std::string lock;
    // The path stands between quotes: "failed to lock file '/w/.git/HEAD.lock' for writing" gives
    // "/w/.git/HEAD.lock". Without a closing quote, the rest of the message is taken.
    for (const std::string_view named : {"failed to create locked file '", "failed to lock file '"})
        if (message.starts_with(named))
            lock = message.substr(named.size(), message.find('\'', named.size()) - named.size());
    const bool indexLocked = message.starts_with("the index is locked");
    // This message names no file, so the path comes from the git folder. Where that is not known
    // either, the lock can be named only relative to the repository, and the text below gives no
    // command, as an rm of that path would depend on the folder it is run in.
    if (indexLocked) lock = gitFolder.empty() ? ".git/index.lock" : (gitFolder / "index.lock").string();
    if (!lock.empty()) {
        if (indexLocked && gitFolder.empty())
            return fmt::format(
                "the lock {} is there: another git is at work in that repository, or one that was killed left its "
                "lock behind; once no git is at work there, remove it",
                lock);
        const std::vector<std::string> locks = locksBeside(lock);
        return fmt::format(
            "the lock{0} {1} {2} there: another git is at work in that repository, or one that was killed left its "
            "lock{0} behind{3}",
            locks.size() == 1 ? "" : "s", fmt::join(locks, " and "), locks.size() == 1 ? "is" : "are",
            Funcs::Git::toMend(removals(locks), NoGitAtWork));
    }
    if (message.find("No space left on device") != std::string_view::npos)
        return fmt::format("no space is left on the disk ({}): make room there, and publish again", message);
    return std::string(message);
}

std::string explain::locksAfterPublishing(const Repository& repo) {
    // For a linked working copy this is its own folder; locksLeft finds the shared one from there.
    const std::vector<std::string> locks = locksLeft(git_repository_path(repo.handle()));
    if (locks.empty()) return {};
    return fmt::format(
        "the lock{0} {1} {2} there, which a git that was killed may have left behind (the tool's own git among them), "
        "and which would stop git's own commands in the working copy{3}",
        locks.size() == 1 ? "" : "s", fmt::join(locks, " and "), locks.size() == 1 ? "is" : "are",
        Funcs::Git::toMend(removals(locks), NoGitAtWork));
}

// To be called right after the checkout failed, with no other libgit2 call between, as the cause
// is read from git's last error. Class GIT_ERROR_CHECKOUT, or no error at all, is told as local
// changes in the way; any other class as a fault of the disk, a lock or the like.
std::string explain::failedCheckOut(const Repository& repo, const std::string& branch,
                                    const std::filesystem::path& workingCopy) {
    const git_error* error = git_error_last();
    const std::string lead =
        fmt::format("the branch \"{}\" could not be checked out in {}", branch, workingCopy.string());
    if (error && error->klass != GIT_ERROR_CHECKOUT) {
        // A copy, taken before cutShortCheckOut calls libgit2 again and may replace the error. If
        // that finds files left behind, its text covers the locks as well; else explained deals
        // with the fault.
        const std::string fault = engine::withoutAccounts(error->message);
        // Git writes the files before the index: a lock or a full disk may stop it once it has written some.
        if (const std::optional<std::string> left = cutShortCheckOut(repo, workingCopy))
            return fmt::format("{}: {}\n{}", lead, fault, *left);
        return fmt::format("{}: {}", lead, explained(fault, git_repository_path(repo.handle())));
    }
    // Untracked files can stand in the way just as changed ones do, hence the stash with
    // --include-untracked.
    return fmt::format("{}: changes there that are not committed stand in the way (\"{}\" lists them){}", lead,
                       Funcs::Git::commandIn(workingCopy, "status"),
                       Funcs::Git::toMend({Funcs::Git::commandIn(workingCopy, "stash push --include-untracked")}));
}

namespace {

// The value of the purpose is the index, so the words must keep the order of CheckOutFor, as
// PurposeWords in checkout.cpp must.
std::string_view purposeWord(git::CheckOutFor purpose) {
    constexpr std::string_view Words[] = {"switch", "pull", "merge"};
    return Words[static_cast<int>(purpose)];
}

/// The commands that put back the files that a cut-short checkout left, as HEAD has them, first in the index (the
/// whole index where `wholeIndex`, else theirs and those changed since), then in the working copy; the literal paths,
/// as a name may hold a '*'.
void putBack(const git::LeftByCheckOut& left, const std::filesystem::path& workingCopy, bool wholeIndex,
             std::vector<std::string>& commands) {
    // With files "a" and "b" left, only "a" in HEAD, and "c" changed since, the commands are:
    // reset 'a' 'b' 'c', clean 'b', checkout HEAD 'a'. The file "c" in the working copy is not
    // touched.
    std::vector<std::string> all, inHead, notInHead;
    for (const std::string& file : left.files) {
        all.push_back(explain::quoted(file));
        (left.inHead.contains(file) ? inHead : notInHead).push_back(explain::quoted(file));
    }
    // A file changed since keeps what the working copy holds; only what the checkout staged of it is put back.
    for (const std::string& file : left.changedSince) all.push_back(explain::quoted(file));
    std::ranges::sort(all);
    // The reset has to come first, as the clean below removes only files that the index does not
    // hold. Without paths it resets the whole index and also ends a merge by dropping MERGE_HEAD,
    // which a reset of single paths would not do.
    commands.push_back(Funcs::Git::commandIn(
        workingCopy, wholeIndex || all.empty()
                         ? std::string("reset -q")
                         : fmt::format("--literal-pathspecs reset -q -- {}", fmt::join(all, " "))));
    // With -x, ignored files go too: the checkout may have written a file that an ignore rule
    // matches.
    if (!notInHead.empty())
        commands.push_back(Funcs::Git::commandIn(
            workingCopy, fmt::format("--literal-pathspecs clean -q -f -x -- {}", fmt::join(notInHead, " "))));
    if (!inHead.empty())
        commands.push_back(Funcs::Git::commandIn(
            workingCopy, fmt::format("--literal-pathspecs checkout -q HEAD -- {}", fmt::join(inHead, " "))));
}

/// The files that a cut-short checkout left and that were changed since: the commands leave them to the designer.
std::string changedSinceCheckOut(const git::LeftByCheckOut& left, bool alone) {
    // `alone` is for a checkout that left nothing else: the text then continues the sentence with
    // a comma and carries the whole warning. Otherwise it is a sentence of its own, which sets
    // these files apart from those that the commands put back.
    const bool one = left.changedSince.size() == 1;
    const std::string listed =
        fmt::format("{} ({})", one ? "a file" : fmt::format("{} files", left.changedSince.size()),
                    fmt::join(left.changedSince, ", "));
    const std::string_view them = one ? "it" : "them", what = purposeWord(left.purpose);
    const std::string keep =
        fmt::format("commit what you keep of {0} yourself, or put {0} back as HEAD has {0}, and publish again", them);
    if (alone)
        return fmt::format(
            ", and left {0} that {1} changed since, holding more than the {2} wrote or HEAD has: committed now, {3} "
            "would go out as changes of yours with what the {2} wrote of {4}; {5}",
            listed, one ? "was" : "were", what, one ? "it" : "they", them, keep);
    return fmt::format(
        ". The commands leave {} alone, which {} changed since, holding more than the {} wrote or HEAD "
        "has: {}",
        listed, one ? "was" : "were", what, keep);
}

}  // namespace

// None where no checkout was cut short, or where all its files are as HEAD has them again;
// leftByCheckOut drops the record in that case.
std::optional<std::string> explain::cutShortCheckOut(const Repository& repo, const std::filesystem::path& workingCopy) {
    const std::optional<git::LeftByCheckOut> left = git::leftByCheckOut(repo.handle());
    if (!left) return std::nullopt;
    const bool one = left->files.size() == 1;
    const std::string_view what = purposeWord(left->purpose);
    const std::string lead = left->purpose == git::CheckOutFor::Switch
                                 ? fmt::format("a switch of {} to the branch \"{}\" was begun and cut short",
                                               workingCopy.string(), left->branch)
                                 : fmt::format("a {} of the remote's {} into \"{}\" in {} was begun and cut short",
                                               what, left->purpose == git::CheckOutFor::Pull ? "commits" : "changes",
                                               left->branch, workingCopy.string());
    const std::vector<std::string> locks = locksLeft(git_repository_path(repo.handle()));
    // The locks go first, since git's reset and checkout would stop at an "index.lock".
    std::vector<std::string> commands = removals(locks);
    const std::string_view toMendIt = locks.empty() ? "; to mend it" : NoGitAtWork;
    // Only files changed since are left, at least one, and no command may overwrite them. What
    // remains to run is the removal of locks, if there are any; else the text ends with a full
    // stop.
    if (left->files.empty())
        return lead + changedSinceCheckOut(*left, true) +
               (commands.empty() ? "." : Funcs::Git::toMend(commands, toMendIt));
    putBack(*left, workingCopy, false, commands);
    // The last word on the purpose becomes a verb: "switch" gives "switches", "pull" gives
    // "pulls".
    return fmt::format(
        "{}, and left {} as HEAD does not have {} ({}): committed now, {} would go out as changes of yours, written in "
        "part as {} may be. Put {} back as HEAD has {}; the {} wrote only files that held no change of yours, and the "
        "commands touch no other file, so none of your changes is lost, and the next publish {} again{}{}",
        lead, one ? "a file" : fmt::format("{} files", left->files.size()), one ? "it" : "them",
        fmt::join(left->files, ", "), one ? "it" : "they", one ? "it" : "they", one ? "it" : "them",
        one ? "it" : "them", what, std::string(what) + (what == "switch" ? "es" : "s"),
        left->changedSince.empty() ? "" : changedSinceCheckOut(*left, false), Funcs::Git::toMend(commands, toMendIt));
}

namespace {

/// Whether the index holds what the current commit holds, as before a merge wrote its own.
bool indexIsHeads(git_repository* repo) {
    const auto tree = git::headTree(repo);
    const auto index = git::indexOf(repo);
    const auto diff = git::make(git_diff_free, git_diff_tree_to_index, repo, tree.get(), index.get(),
                                static_cast<const git_diff_options*>(nullptr));
    return git_diff_num_deltas(diff.get()) == 0;
}

/// A merge that git began and a kill cut short: its index's lock is still there, or the index holds neither a
/// conflict nor anything of the other side. Finished as it stands, it would drop the other side's changes.
bool isCutShort(const Repository& repo, const std::vector<std::string>& conflicts) {
    // The lock counts even where conflicts are listed, as the index on disk may then not be the
    // one that the merge was about to write.
    return std::filesystem::exists(std::filesystem::path(git_repository_path(repo.handle())) / "index.lock") ||
           (conflicts.empty() && indexIsHeads(repo.handle()));
}

}  // namespace

// Tells three cases apart: a merge cut short, which is dropped; one made but not committed, and
// one with conflicts, which are both finished by a commit. The order matters, as a merge cut short
// may list no conflicts and would pass for one ready to commit.
std::string explain::unfinishedMerge(const Repository& repo, const std::filesystem::path& workingCopy) {
    const std::vector<std::string> files = Funcs::Git::conflictedFiles(repo);
    // Every lock that the killed git left, so that one round of the commands mends it.
    const std::vector<std::string> locks = locksLeft(git_repository_path(repo.handle()));
    const std::string_view leadToMend = locks.empty() ? "; to mend it" : NoGitAtWork;
    std::vector<std::string> commands = removals(locks);
    if (isCutShort(repo, files)) {
        // What it wrote of the remote's files stays in the working copy after "git merge --abort", and the next
        // publish would take it, cut short as it may be, for a change of ours. The files that it wrote are put back
        // alone: one edited since the kill is the designer's.
        git::recordCutShortMerge(repo.handle(), git::shortName(git_reference_name(git::headOf(repo.handle()).get())));
        // Reads back the record written just above, sorted into files that hold only what git
        // wrote and files changed since. None means that no file differs from HEAD; putBack then
        // gets an empty set and adds nothing but the reset of the whole index.
        const std::optional<git::LeftByCheckOut> left = git::leftByCheckOut(repo.handle());
        putBack(left.value_or(git::LeftByCheckOut{}), workingCopy, true, commands);
        // The lead asks for no git at work even without a lock, because an index equal to HEAD's
        // is also what a merge still running shows.
        return fmt::format(
            "a merge of the remote's changes into {} was begun and cut short{}, so what it wrote is not the merge: "
            "finished as it stands, it would drop the remote's changes. Drop it instead, with what it wrote in the "
            "working copy; the commits of the working copy stay as they are, and the next publish merges again{}{}",
            workingCopy.string(),
            locks.empty() ? ""
                          : fmt::format(" (the git that made it was killed, and left its lock{} {})",
                                        locks.size() == 1 ? "" : "s", fmt::join(locks, " and ")),
            left && !left->changedSince.empty() ? changedSinceCheckOut(*left, false) : "",
            Funcs::Git::toMend(commands, NoGitAtWork));
    }
    // "add" marks the conflicts as resolved, without which the commit would be refused; --no-edit
    // keeps the message that git prepared for the merge. Locks named from here on are others than
    // "index.lock", which counts as a merge cut short above.
    commands.push_back(Funcs::Git::commandIn(workingCopy, "add --all"));
    commands.push_back(Funcs::Git::commandIn(workingCopy, "commit --no-edit"));
    if (files.empty())
        return fmt::format(
            "the merge of the remote's changes into {} is made but not committed, and no file holds a "
            "conflict{}{}\nThe next publish then pushes it.",
            workingCopy.string(),
            locks.empty()
                ? ""
                : fmt::format(" (the git that was committing it was killed, and left {})", fmt::join(locks, " and ")),
            Funcs::Git::toMend(commands, leadToMend));
    const std::string listed =
        fmt::format(" in {} file{} ({})", files.size(), files.size() == 1 ? "" : "s", fmt::join(files, ", "));
    return fmt::format(
        "the merge of the remote's changes into {} stopped on conflicts{}{}\nThe next publish then pushes the merge "
        "(\"git merge --abort\" would drop it, and the next publish would meet the same conflicts again).",
        workingCopy.string(), listed,
        Funcs::Git::toMend(commands, ": edit each of them there to hold what it should, and then, to mend it"));
}

namespace Funcs::Git {

// The folder is made absolute, so the command works from wherever it is pasted: "docs/../tables"
// under "/w" gives git -C '/w/tables'. The arguments go in as they are, and callers quote the
// paths in them.
std::string commandIn(const std::filesystem::path& folder, std::string_view arguments) {
    return fmt::format("git -C {} {}", explain::quoted(std::filesystem::absolute(folder).lexically_normal().string()),
                       arguments);
}

// The lead brings its own punctuation, as it continues a sentence: "; to mend it" with two
// commands gives "; to mend it, run in turn:" and a line for each.
std::string toMend(const std::vector<std::string>& commands, std::string_view lead) {
    std::string text = fmt::format("{}, run{}:", lead, commands.size() == 1 ? "" : " in turn");
    for (const std::string& command : commands) text += "\n  " + command;
    return text;
}

// Summaries of the commits that the branch has and its remote branch lacks, oldest first: with A,
// B and C on the branch and the remote at A, they are B and C.
std::vector<std::string> unpublishedCommits(const Repository& repo, const Branch& branch) {
    const std::string reference = "refs/heads/" + branch.name;
    const auto walk = git::make(git_revwalk_free, git_revwalk_new, repo.handle());
    git::check(git_revwalk_sorting(walk.get(), GIT_SORT_TOPOLOGICAL | GIT_SORT_REVERSE));
    git::check(git_revwalk_push_ref(walk.get(), reference.c_str()));
    // Without a remote branch fetched yet, those of every other remote branch that is there (a symbolic one may
    // name none).
    if (const std::string upstream = git::upstreamOf(repo.handle(), reference);
        git::hasReference(repo.handle(), upstream))
        git::check(git_revwalk_hide_ref(walk.get(), upstream.c_str()));
    else
        git::check(git_reference_foreach_glob(
            repo.handle(), "refs/remotes/*",
            [](const char* name, void* walk) {
                // The result is ignored on purpose, so that a reference leading nowhere is passed
                // over; returning 0 goes on to the next. With no remote branch at all nothing is
                // hidden, and every commit of the branch counts as unpublished.
                git_revwalk_hide_ref(static_cast<git_revwalk*>(walk), name);
                return 0;
            },
            walk.get()));
    std::vector<std::string> summaries;
    for (git_oid id; git_revwalk_next(&id, walk.get()) == 0;) {
        const auto commit = git::make(git_commit_free, git_commit_lookup, repo.handle(), &id);
        // Belongs to the commit, so it is copied before that is freed. A commit without a summary
        // still adds an empty entry, which keeps the count right.
        const char* summary = git_commit_summary(commit.get());
        summaries.emplace_back(summary ? summary : "");
    }
    return summaries;
}

}  // namespace Funcs::Git
}  // namespace WorkbookToJson::help
