/*
 * Publishes a branch to the upstream that git's configuration gives it, by one of two routes. Push
 * builds a Transfer for the branch, reads the destination reference and checks whether the push
 * address is a folder: a folder is pushed to by the git program through runGit, anything else by
 * the library through Transfer. Both routes throw a runtime_error on a refusal, and on success
 * print to stderr whatever the push said.
 */
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "engine/core/strings.h"
#include "tools/converter/funcs.h"
#include "tools/converter/publishing/address.h"
#include "tools/converter/publishing/explain.h"
#include "tools/converter/publishing/run_git.h"
#include "tools/converter/publishing/transfer.h"

namespace WorkbookToJson::help {
namespace {

/// Whether a working copy refuses pushes to its checked-out branch, as it does unless its configuration says
/// otherwise.
bool refusesPushToCheckedOut(git_repository* repo) {
    const std::string denial = engine::toLower(
        git::tryReadText(git_config_get_string_buf, git::configOf(repo).get(), "receive.denyCurrentBranch")
            .value_or(""));
    int yes = 0;
    // git_config_parse_bool returns 0 only for a word that it can read as a boolean: "true" sets
    // yes to 1 and so refuses, "false" sets it to 0 and accepts, while "warn", "ignore" and
    // "updateinstead" do not parse and accept.
    return denial.empty() || denial == "refuse" || (git_config_parse_bool(&yes, denial.c_str()) == 0 && yes);
}

/// Of a push through git: a folder that is a working copy with the branch checked out takes no push to it.
std::string checkedOutRefusal(const std::filesystem::path& folder, const std::string& branchReference) {
    git_repository* opened = nullptr;
    // Called only to explain a push that has already failed, so whatever cannot be looked up gives
    // an empty string and leaves git's own message to stand alone.
    if (git_repository_open(&opened, folder.c_str()) < 0) return {};
    const git::Owned<git_repository> remote(opened, git_repository_free);
    if (!refusesPushToCheckedOut(opened)) return {};
    git_reference* head = nullptr;
    if (git_repository_is_bare(opened) || git_repository_head(&head, opened) < 0) return {};
    const git::Owned<git_reference> held(head, git_reference_free);
    // If the push went to refs/heads/main while the folder has refs/heads/dev checked out, the
    // refusal had some other reason and this advice would mislead.
    if (git_reference_name(head) != branchReference) return {};
    return fmt::format(
        "\nThe remote {0} is a working copy, not a bare repository, and it has the branch \"{1}\" checked out: git "
        "lets no push change the branch that a working copy has checked out. Publish to a bare repository, or let "
        "this one take pushes and update its files when they are unchanged{2}",
        folder.lexically_normal().string(), git::shortName(branchReference),
        Funcs::Git::toMend(
            {Funcs::Git::commandIn(folder.lexically_normal(), "config receive.denyCurrentBranch updateInstead")}));
}

void sayWhatThePushSaid(const std::string& lines) {
    if (!lines.empty()) std::cerr << "git: the push said:" << lines << '\n';
}

/// The git library would leave the folder's hooks unrun, and push to its fetch address even where a push address
/// is set; git's own receiving side runs them, and git reads the addresses as for any push.
void pushToFolder(git_repository* repo, const Transfer& transfer, const std::filesystem::path& folder,
                  const std::string& branchReference, const std::string& destination) {
    transfer.requireFolder(transfer.pushAddress());
    // Both messages below name the address in this form, so that no account held in it is printed.
    const std::string given = engine::withoutAccounts(transfer.pushAddress());
    Ran ran;
    try {
        // A remote's name may begin with '-'.
        ran = runGit({"-C", git::workingCopyOf(repo), "push", "--quiet", "--",
                      git::readText(git_branch_upstream_remote, repo, branchReference.c_str()),
                      branchReference + ":" + destination});
    } catch (const std::system_error& error) {
        // runGit throws a system_error when git could not be started or waited for; a refusal by
        // git comes back as a non-zero status instead, handled below.
        throw std::runtime_error(fmt::format(
            "git: {}; a push to the folder {} is made by git itself, which runs the remote's hooks as a push "
            "should: install git and publish again",
            error.what(), given));
    }
    if (ran.status != 0)
        throw std::runtime_error(fmt::format("git: the push to {} was refused:{}{}", given,
                                             explain::indented(ran.printed), checkedOutRefusal(folder, destination)));
    sayWhatThePushSaid(explain::indented(ran.printed));
}

void pushWithLibrary(Transfer& transfer, const std::string& branchReference, const std::string& destination) {
    // The refspec maps the local branch to its name on the remote, which may differ, as in
    // refs/heads/work:refs/heads/main.
    const PushAnswer answer = transfer.push(branchReference + ":" + destination);
    const std::string said = explain::indented(answer.said, "remote: ");
    // A refusal by the remote is handed back in the answer, so an empty refusal is what counts as
    // success here.
    if (!answer.refusal.empty())
        throw std::runtime_error(fmt::format("git: the push to {} was refused: {}{}",
                                             engine::withoutAccounts(transfer.pushAddress()), answer.refusal, said));
    sayWhatThePushSaid(said);
}

}  // namespace

namespace Funcs::Git {

void Push(const Repository& _repo, const Branch& _pushBranch) {
    git_repository* repo = _repo.handle();
    const std::string branchReference = "refs/heads/" + _pushBranch.name;
    Transfer transfer(repo, branchReference);
    const std::string destination = git::readText(git_branch_upstream_merge, repo, branchReference.c_str());
    if (const auto folder = address::folderOf(transfer.pushAddress(), git::workingCopyOf(repo)))
        return pushToFolder(repo, transfer, *folder, branchReference, destination);
    pushWithLibrary(transfer, branchReference, destination);
}

void requireRemoteWithoutSsh(const Repository& repo, const Branch& branch) {
    Transfer(repo.handle(), "refs/heads/" + branch.name).refuseSsh();
}

}  // namespace Funcs::Git
}  // namespace WorkbookToJson::help
