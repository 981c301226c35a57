#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct git_repository;

namespace WorkbookToJson::help {

struct StringValueAttribute {
    std::string StringValue;
};

/// The markers on an enumeration's members.
template <class Enum>
inline std::map<Enum, StringValueAttribute> stringValues;

/// An opened working copy.
class Repository {
public:
    explicit Repository(const std::filesystem::path& workingCopy);

    /// Whether the folder is the top of a working copy, or a repository itself.
    static bool isAt(const std::filesystem::path& folder);
    /// The top of the working copy that holds the folder; none when no working copy does.
    static std::optional<std::filesystem::path> workingCopyAround(const std::filesystem::path& folder);

    git_repository* handle() const { return m_handle.get(); }
    /// The top of the working copy, or a bare repository itself.
    std::filesystem::path top() const;
    /// A merge or another operation was begun and is not finished.
    bool isMidOperation() const;
    bool isMerging() const;
    bool isBare() const;
    bool hasBranch(const std::string& name) const;

private:
    std::shared_ptr<git_repository> m_handle;
};

struct Branch {
    std::string name;
};

enum class MergeStatus { UpToDate, FastForward, NonFastForward, Conflicts };

/// Errors of git and of the file system are thrown.
namespace Funcs {

void SetGitCredentUser(std::string accessUser_);
void SetGitCredentPw(std::string accessPw_);
void DirectoryCopy(const std::filesystem::path& sourceDirName, const std::filesystem::path& destDirName, bool overWrite,
                   bool copySubDirs);

/// Between a table's name and the six letters or digits of the draft that the tool writes it through: a file of
/// anyone else's beside a table is never taken for one.
inline constexpr std::string_view DraftMark = ".zorvek-draft.";

template <class Enum>
std::optional<std::string> GetStringValue(Enum value) {
    const auto marker = stringValues<Enum>.find(value);
    if (marker == stringValues<Enum>.end()) return std::nullopt;
    return marker->second.StringValue;
}

namespace Git {

void AddAllIndex(const Repository& _repo);
/// "d" is the development branch and "r" the staging branch; nullptr for any other letter.
const char* branchNamed(std::string_view _brench);
std::optional<Branch> CheckOut(const Repository& _repo, const std::string& _brench);
/// Makes no commit when nothing is staged.
void Commit(const Repository& _repo, const std::optional<std::string>& _msg = std::nullopt);
/// Stages every change and commits it, as `AddAllIndex` and `Commit` do; killed on the way, it leaves the index as it
/// was, or the commit. False when nothing changed, so that nothing was committed.
bool commitEverything(const Repository& repo, const std::optional<std::string>& message);
void Push(const Repository& _repo, const Branch& _pushBranch);
MergeStatus Pull(const Repository& _repo);
std::vector<std::string> GetAvailableBranchNames(const Repository& _repo);

/// Whether the index or the current commit holds the path, from the top of the working copy.
bool tracks(const Repository& repo, const std::string& path);
/// The files that a merge left with conflicts, as paths from the top of the working copy.
std::vector<std::string> conflictedFiles(const Repository& repo);
/// Said once in a run, as a remote first asks for the account, when no password is set.
void sayWithoutPassword(std::string words);
/// Fails, saying how to mend it, when the working copy has no such branch.
void requireBranch(const Repository& repo, const std::string& name);
/// Fails, saying where and how to mend it, when another working copy of the repository has the branch checked out,
/// which keeps git from checking it out here.
void requireNotCheckedOutElsewhere(const Repository& repo, const std::string& name);
/// Fails, saying how to mend it, when the configuration lacks the name or e-mail that commits are signed with.
void requireIdentity(const Repository& repo);
/// Fails, saying how to mend it, when the branch tracks no remote branch.
void requireUpstream(const Repository& repo, const Branch& branch);
/// Fails, saying how to mend it, when the branch's remote is reached over ssh, which the tool does not speak.
void requireRemoteWithoutSsh(const Repository& repo, const Branch& branch);
/// The summaries of the branch's commits that its remote branch lacks, as far as the last fetch knows (every remote
/// branch, where that one was never fetched), oldest first.
std::vector<std::string> unpublishedCommits(const Repository& repo, const Branch& branch);

/// A command line that runs git in the folder, with the folder written so that any shell reads it as one word.
std::string commandIn(const std::filesystem::path& folder, std::string_view arguments);
/// The end of a fault's message: the commands that mend it, one a line, after the lead.
std::string toMend(const std::vector<std::string>& commands, std::string_view lead = "; to mend it");

/// The account goes only to the scheme, host and port of the configured remote.
bool mayAskForAccount(std::string_view remoteAddress, std::string_view askingAddress);

}  // namespace Git
}  // namespace Funcs
}  // namespace WorkbookToJson::help
