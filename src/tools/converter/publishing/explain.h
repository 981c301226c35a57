#pragma once

#include <git2.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/converter/funcs.h"

// The words of the publishing's faults, and the commands that mend them.
namespace WorkbookToJson::help::explain {

/// The remote that a branch without upstream is meant for: "origin", or the only one there is; none when there is
/// no remote.
std::optional<std::string> usualRemote(git_repository* repo);

/// Whether the remote that a branch without upstream is meant for has a branch of that name, as far as the last
/// fetch knows.
bool usualRemoteHas(git_repository* repo, const std::string& branch);

/// The end of a fault's message: the commands that mend it, the last of them pushing the branch to the remote that
/// it is meant for, which it then tracks. A working copy without a remote is given one, at an address to fill in.
std::string toMendByPushing(git_repository* repo, const std::string& branch, std::vector<std::string> commands = {});

/// Lines of a transfer's messages, each as its last rewrite after a carriage return, without the blanks that pad
/// it over the one before, and with every address in them shown without its account.
std::string indented(std::string_view text, std::string_view prefix = {});

/// After a failed pull or push: a commit stays in the working copy, and a publish once the fault is mended pushes it
/// as it is. Empty when no commit waits.
std::string waitingCommits(const Repository& repo, const Branch& branch, const std::filesystem::path& workingCopy);

/// The text as one word of any shell: between single quotation marks.
std::string quoted(std::string_view text);

/// Git's words for a lock that is held, or for a full disk, with what they mean and what mends it; other words as
/// they are. The index's lock is in `gitFolder`, where that is known.
std::string explained(std::string_view message, const std::filesystem::path& gitFolder = {});

/// The locks of a git folder and of the one that it shares with other working copies (its own files', such as
/// index.lock and MERGE_MSG.lock, and its references'), as paths; git leaves them when it is killed.
std::vector<std::string> locksLeft(const std::filesystem::path& gitFolder);

/// After a publish: the locks that a git killed earlier left, which block git's own commands, with the commands that
/// remove them; empty when there is none.
std::string locksAfterPublishing(const Repository& repo);

/// Why the branch could not be checked out, from git's last fault, and what mends it.
std::string failedCheckOut(const Repository& repo, const std::string& branch, const std::filesystem::path& workingCopy);

/// Where a checkout (a switch of branch, or a pull's fast-forward) was cut short and left files other than HEAD has
/// them: which, and the commands that put them back. None when it left none, or when no checkout was cut short.
std::optional<std::string> cutShortCheckOut(const Repository& repo, const std::filesystem::path& workingCopy);

/// Where a merge has stopped on conflicts: which files, and the way on.
std::string unfinishedMerge(const Repository& repo, const std::filesystem::path& workingCopy);

}  // namespace WorkbookToJson::help::explain
