/*
 * Drives git through libgit2 for a tool that commits, pulls and publishes a working copy. Most
 * calls into the library go through `check` or `make`, which turn a negative result into an
 * exception carrying git's own words and give a new object an owner that frees it. A pull checks
 * the signature, fetches through a `Transfer`, and then either moves the branch forward or merges
 * and commits. A push over the network also goes through libgit2, while a push to a folder starts
 * the git program itself, so that the folder's hooks run. The account offered to a remote is read
 * from `DefineConst::Git` at the moment it is asked for, so it must be set before the transfer
 * starts. The `require...` functions change nothing: they fail early, with the commands that put
 * things right.
 */
#include <fcntl.h>
#include <git2.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <system_error>

#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "tools/converter/define_const.h"
#include "tools/converter/funcs.h"

namespace WorkbookToJson::help {
namespace {

// Only negative results are failures. Zero and positive values pass, since libgit2 also answers
// questions with a positive number. The error text belongs to the library and is replaced by later
// failures, so this must run directly after the call it judges.
void check(int result) {
    if (result >= 0) return;
    const git_error* error = git_error_last();
    throw std::runtime_error(fmt::format("git: {}", error ? error->message : "unknown error"));
}

// The release function is part of the value, so an object from libgit2 is freed by the library's
// own function on each way out, exceptions included.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// Calls a libgit2 function that hands out a new object through its first argument.
template <class T, class Function, class... Args>
Owned<T> make(void (*release)(T*), Function function, Args... args) {
    T* made = nullptr;
    // On failure this throws before an owner exists, so the release function is never called on a
    // null or half-made object. `T` is deduced from the release function, which must therefore fit
    // what the called function makes.
    check(function(&made, args...));
    return {made, release};
}

/// None when git finds nothing to read.
template <class Function, class... Args>
std::optional<std::string> tryReadText(Function function, Args... args) {
    // The text is copied out before the buffer is disposed of, because the buffer's memory belongs
    // to libgit2. Only "not found" becomes an empty optional; other failures are thrown.
    git_buf buffer{};
    const int result = function(&buffer, args...);
    if (result == GIT_ENOTFOUND) return std::nullopt;
    check(result);
    std::string text(buffer.ptr, buffer.size);
    git_buf_dispose(&buffer);
    return text;
}

// For values that must exist: the absence that `tryReadText` reports as none is thrown here as an
// error.
template <class Function, class... Args>
std::string readText(Function function, Args... args) {
    const std::optional<std::string> text = tryReadText(function, args...);
    if (!text) check(GIT_ENOTFOUND);  // with git's own words
    return text.value();
}

// Throws when HEAD points at a branch without a commit, as in a new repository; `commitIndex` asks
// `git_repository_head_unborn` first for that reason. The reference is already resolved, so its
// name is that of the branch and not "HEAD", unless HEAD is detached.
Owned<git_reference> headOf(git_repository* repo) { return make(git_reference_free, git_repository_head, repo); }

Owned<git_index> indexOf(git_repository* repo) {
    Owned<git_index> index = make(git_index_free, git_repository_index, repo);
    // The repository hands out one shared index object, which may be older than the file on disk.
    // Without force, the file is read again only if it has changed since.
    check(git_index_read(index.get(), 0));
    return index;
}

Owned<git_object> commitOf(const git_reference* reference) {
    // Peeling follows the reference, through tags if need be, to the commit it ends at, and fails
    // if there is none.
    return make(git_object_free, git_reference_peel, reference, GIT_OBJECT_COMMIT);
}

/// The top of the working copy, or a bare repository itself.
std::string workingCopyOf(git_repository* repo) {
    const char* top = git_repository_workdir(repo);
    // libgit2 ends both folders with a slash, and `parent_path` takes just that off: "/home/work/"
    // becomes "/home/work".
    return std::filesystem::path(top ? top : git_repository_path(repo)).parent_path().string();
}

/// Of "user.name" and "user.email"; git's own words say only that a value was not found.
Owned<git_signature> signatureOf(git_repository* repo) {
    git_signature* made = nullptr;
    // The usual way out. The rest only works out which setting to name in the error.
    if (git_signature_default(&made, repo) >= 0) return {made, git_signature_free};
    const git_error* error = git_error_last();
    // Copied now, because the configuration reads below may fail and replace the library's last
    // error.
    const std::string reason = error ? error->message : "unknown error";
    const auto config = make(git_config_free, git_repository_config, repo);
    for (const char* key : {"user.name", "user.email"}) {
        // A setting that is present but empty counts as absent, since neither can sign a commit.
        if (!tryReadText(git_config_get_string_buf, config.get(), key).value_or("").empty()) continue;
        const bool name = key == std::string_view("user.name");
        throw std::runtime_error(fmt::format(
            "git: the working copy {} has no \"{}\" in its git configuration, and commits are signed with it "
            "(put your own {} in the command){}",
            workingCopyOf(repo), key, name ? "name" : "e-mail",
            Funcs::Git::toMend({Funcs::Git::commandIn(
                workingCopyOf(repo), fmt::format("config {} {}", key, name ? "'Your Name'" : "you@example.org"))})));
    }
    // Both settings are there, so the cause is something else and git's first reason is passed on.
    throw std::runtime_error("git: " + reason);
}

// Brings the files and the index to the reference's commit but leaves HEAD alone; the caller moves
// it afterwards. The default options refuse to overwrite local changes that are in the way. The
// result is returned unchecked, because `CheckOut` answers a failure with none while
// `mergeUpstream` throws it.
int checkOutSafely(git_repository* repo, const git_reference* reference) {
    git_checkout_options options = GIT_CHECKOUT_OPTIONS_INIT;
    return git_checkout_tree(repo, commitOf(reference).get(), &options);
}

/// Commits the index on top of the current commit and of those being merged.
void commitIndex(git_repository* repo, const std::string& message) {
    std::vector<git_oid> parentIds;
    // The order of parents matters: the current commit comes first and the merged ones after it.
    // In a repository without commits the list stays empty, which makes a root commit.
    if (git_repository_head_unborn(repo) == 0) parentIds.push_back(*git_reference_target(headOf(repo).get()));
    const auto collect = [](const git_oid* id, void* ids) {
        static_cast<std::vector<git_oid>*>(ids)->push_back(*id);
        return 0;
    };
    // Outside a merge there are no merge heads to read. During one, each of them is added as a
    // further parent.
    if (git_repository_state(repo) == GIT_REPOSITORY_STATE_MERGE)
        check(git_repository_mergehead_foreach(repo, collect, &parentIds));
    // `held` owns the commits and `parents` lists them in the form libgit2 wants. The plain
    // pointers stay valid when `held` grows, because only the owners move, not the commits.
    std::vector<Owned<git_commit>> held;
    std::vector<const git_commit*> parents;
    for (const git_oid& id : parentIds)
        parents.push_back(held.emplace_back(make(git_commit_free, git_commit_lookup, repo, &id)).get());

    git_oid treeId, commitId;
    // Fails while the index still holds conflicts, so a half-resolved merge cannot be committed.
    check(git_index_write_tree(&treeId, indexOf(repo).get()));
    // With a single parent, an equal tree means that nothing was staged, so no commit is made. A
    // merge has two or more parents and is committed even if its tree equals the current one, as
    // the commit is what records the merge.
    if (parents.size() == 1 && git_oid_equal(&treeId, git_commit_tree_id(parents[0]))) return;
    const auto tree = make(git_tree_free, git_tree_lookup, repo, &treeId);
    const auto signature = signatureOf(repo);
    // Giving "HEAD" moves the checked-out branch to the new commit, and the library demands that
    // the first parent be that branch's present tip.
    check(git_commit_create(&commitId, repo, "HEAD", signature.get(), signature.get(), nullptr, message.c_str(),
                            tree.get(), parents.size(), parents.data()));
    // Ends the merge by removing its state files. Done only after the commit exists, so a failure
    // before this leaves the merge open to be finished.
    check(git_repository_state_cleanup(repo));
}

/// Of "scheme://user@host:port/path" and of "user@host:path".
std::string hostOf(std::string_view address) {
    if (const size_t scheme = address.find("://"); scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
    address = address.substr(0, address.find_first_of("/?#"));
    address.remove_prefix(address.rfind('@') + 1);
    // A bracketed IPv6 host has colons of its own, so the search for the one that ends the host
    // starts behind the ']'.
    return engine::toLower(address.substr(0, address.find(':', address.starts_with('[') ? address.find(']') : 0)));
}

/// Of a remote that is a path: the folder. Git reads a relative path from the top of the working copy (of a bare
/// repository, from the repository itself), and decodes the escapes of an address, such as "%20" for a space.
std::optional<std::filesystem::path> folderOf(std::string_view address, git_repository* repo) {
    if (address.starts_with("file://")) {
        address.remove_prefix(7);
        if (address.starts_with("localhost/")) address.remove_prefix(9);
        return std::filesystem::path(engine::urlDecode(address));
    }
    // A colon before the first slash marks the short ssh form: "host:team/x" is no folder, while
    // "./a:b" is one. With neither character both searches give `npos`, the comparison is false,
    // and "store" is a folder too.
    if (address.empty() || address.find("://") != address.npos || address.find(':') < address.find('/'))
        return std::nullopt;
    // Joining with an absolute path yields that path alone, so "/srv/x" is kept as it is and only
    // relative ones are placed under the working copy.
    return std::filesystem::path(workingCopyOf(repo)) / address;
}

// Eleven is the length of "refs/heads/": "refs/heads/dev" gives "dev". Other text comes back
// unchanged.
std::string shortName(std::string_view branchReference) {
    if (branchReference.starts_with("refs/heads/")) branchReference.remove_prefix(11);
    return std::string(branchReference);
}

/// The remote that a branch without upstream is meant for: "origin", or the only one there is; none when there is
/// no remote.
std::optional<std::string> usualRemote(git_repository* repo) {
    git_strarray names{};
    check(git_remote_list(&names, repo));
    std::optional<std::string> name;
    // The name is copied before the list is disposed of. With several remotes "origin" is assumed
    // without looking it up in the list.
    if (names.count > 0) name = names.count == 1 ? names.strings[0] : "origin";
    git_strarray_dispose(&names);
    return name;
}

// A failure of any kind counts as absent, so this fits questions with a harmless "no" but does not
// report a broken repository.
bool hasReference(git_repository* repo, const std::string& name) {
    git_oid id;
    return git_reference_name_to_id(&id, repo, name.c_str()) == 0;
}

/// Whether the remote that a branch without upstream is meant for has a branch of that name, as far as the last
/// fetch knows.
bool usualRemoteHas(git_repository* repo, const std::string& branch) {
    const std::optional<std::string> remote = usualRemote(repo);
    return remote && hasReference(repo, fmt::format("refs/remotes/{}/{}", *remote, branch));
}

/// The end of a fault's message: the commands that mend it, the last of them pushing the branch to the remote that
/// it is meant for, which it then tracks. A working copy without a remote is given one, at an address to fill in.
std::string toMendByPushing(git_repository* repo, const std::string& branch, std::vector<std::string> commands = {}) {
    // `commands` are steps to run before the push, such as making the branch. The remote, if there
    // is none, is added after them and before the push that needs it.
    const std::string top = workingCopyOf(repo);
    const std::optional<std::string> remote = usualRemote(repo);
    if (!remote) commands.push_back(Funcs::Git::commandIn(top, "remote add origin ADDRESS"));
    commands.push_back(Funcs::Git::commandIn(top, fmt::format("push -u {} {}", remote.value_or("origin"), branch)));
    return Funcs::Git::toMend(commands, remote ? "; to mend it"
                                               : "; there is no remote yet either: with the address of the one to "
                                                 "publish to in place of ADDRESS, to mend it");
}

/// Such as "refs/remotes/origin/dev".
std::string upstreamOf(git_repository* repo, const std::string& branchReference) {
    // The name is derived from the configuration, so it is given even if that remote branch was
    // never fetched. `fetchedUpstream` checks separately that it exists.
    if (std::optional<std::string> upstream = tryReadText(git_branch_upstream_name, repo, branchReference.c_str()))
        return *upstream;
    // If the remote already has a branch of this name, linking the two is enough. Otherwise the
    // advice is to push with "-u", which creates the branch there and links it in one step.
    const std::string branch = shortName(branchReference), top = workingCopyOf(repo);
    throw std::runtime_error(fmt::format(
        "git: the branch \"{}\" of {} tracks no remote branch, so it cannot be pulled or pushed{}", branch, top,
        usualRemoteHas(repo, branch)
            ? Funcs::Git::toMend({Funcs::Git::commandIn(
                  top, fmt::format("branch --set-upstream-to={0}/{1} {1}", *usualRemote(repo), branch))})
            : toMendByPushing(repo, branch)));
}

/// Whether a working copy refuses pushes to its checked-out branch, as it does unless its configuration says
/// otherwise.
bool refusesPushToCheckedOut(git_repository* repo) {
    // An unset value means refusal, as in git itself. Words such as "warn" or "updateInstead" are
    // not booleans, so parsing fails and the answer is no; "true" parses and counts as "refuse",
    // while "false" parses and does not.
    const auto config = make(git_config_free, git_repository_config, repo);
    const std::string denial =
        engine::toLower(tryReadText(git_config_get_string_buf, config.get(), "receive.denyCurrentBranch").value_or(""));
    int yes = 0;
    return denial.empty() || denial == "refuse" || (git_config_parse_bool(&yes, denial.c_str()) == 0 && yes);
}

/// Of a push through git: a folder that is a working copy with the branch checked out takes no push to it.
std::string checkedOutRefusal(const std::filesystem::path& folder, const std::string& branchReference) {
    // Only adds an explanation to a push that has already failed, so each doubt (the folder does
    // not open, it is bare, it has no commit yet, another branch is checked out) gives an empty
    // text instead of a second error.
    git_repository* opened = nullptr;
    if (git_repository_open(&opened, folder.c_str()) < 0) return {};
    const Owned<git_repository> remote(opened, git_repository_free);
    if (!refusesPushToCheckedOut(opened)) return {};
    git_reference* head = nullptr;
    if (git_repository_is_bare(opened) || git_repository_head(&head, opened) < 0) return {};
    const Owned<git_reference> held(head, git_reference_free);
    if (git_reference_name(head) != branchReference) return {};
    return fmt::format(
        "\nThe remote {0} is a working copy, not a bare repository, and it has the branch \"{1}\" checked out: git "
        "lets no push change the branch that a working copy has checked out. Publish to a bare repository, or let "
        "this one take pushes and update its files when they are unchanged{2}",
        folder.lexically_normal().string(), shortName(branchReference),
        Funcs::Git::toMend(
            {Funcs::Git::commandIn(folder.lexically_normal(), "config receive.denyCurrentBranch updateInstead")}));
}

// `status` is the exit code, or 128 plus the signal's number if a signal ended the program, as
// shells report it: signal 9 gives 137.
struct Ran {
    int status = 0;
    std::string printed;
};

/// This process's environment without the variables that would point git at a repository other than the one that
/// its command line names, as those that a git hook is run with do.
std::vector<char*> environmentForGit() {
    // Each name includes its '=', so that only the variable of exactly that name is dropped and
    // not one that merely begins the same way.
    static constexpr std::string_view Locating[] = {
        "GIT_DIR=",          "GIT_WORK_TREE=",        "GIT_IMPLICIT_WORK_TREE=",           "GIT_COMMON_DIR=",
        "GIT_INDEX_FILE=",   "GIT_OBJECT_DIRECTORY=", "GIT_ALTERNATE_OBJECT_DIRECTORIES=", "GIT_PREFIX=",
        "GIT_SHALLOW_FILE=", "GIT_GRAFT_FILE=",       "GIT_NO_REPLACE_OBJECTS=",           "GIT_REPLACE_REF_BASE="};
    // The pointers lead into the process's own environment and are not copies, so the list is good
    // only while that environment stays unchanged. The closing null is what the spawn call stops
    // at.
    std::vector<char*> kept;
    for (char** variable = environ; *variable; ++variable)
        if (std::ranges::none_of(Locating,
                                 [&](std::string_view name) { return std::string_view(*variable).starts_with(name); }))
            kept.push_back(*variable);
    kept.push_back(nullptr);
    return kept;
}

/// Runs git without a shell, and keeps what it prints on both streams.
Ran runGit(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "git");
    int ends[2];
    // Both ends close by themselves when the child starts git. The copies made for its outputs
    // below do not inherit that flag and stay open.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input comes from /dev/null, so git cannot wait for an answer on this process's standard
    // input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    // The entries point into `arguments`, which must not change until the child has been started.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // Returns the error's number itself and does not set `errno`, which is why `failed` is what
    // gets thrown below.
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environmentForGit().data());
    posix_spawn_file_actions_destroy(&actions);
    // Must happen before the reading starts: as long as this process holds the writing end, the
    // pipe never reports its end and the loop would wait forever.
    close(ends[1]);
    Ran ran;
    char bytes[4096];
    // Reads to the end before waiting for the child. The other way round, a child that fills the
    // pipe would block on writing while this process blocks on its exit. A read interrupted by a
    // signal is repeated.
    for (ssize_t count; !failed && (count = read(ends[0], bytes, sizeof bytes)) != 0;)
        if (count > 0)
            ran.printed.append(bytes, count);
        else if (errno != EINTR)
            break;
    close(ends[0]);
    // Thrown only after the pipe's last end is closed, so a failed start leaks no descriptor.
    // There is no child to wait for in this case.
    if (failed) throw std::system_error(failed, std::generic_category(), "cannot run " + arguments[0]);
    int status = 0;
    // Waiting also collects the ended child, which would otherwise remain as a zombie.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waiting for " + arguments[0]);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ran;
}

/// Lines of a transfer's messages, each as its last rewrite after a carriage return, without the blanks that pad
/// it over the one before.
std::string indented(std::string_view text, std::string_view prefix = {}) {
    std::string lines;
    for (std::string_view line : engine::split(text, '\n')) {
        // Trailing blanks and carriage returns go first. Otherwise a line that ends in a carriage
        // return would be cut down to nothing by the next step. "50%\r100%  \r" becomes
        // "50%\r100%" and then "100%".
        line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
        line.remove_prefix(line.rfind('\r') + 1);
        if (!line.empty()) lines += fmt::format("\n  {}{}", prefix, line);
    }
    return lines;
}

/// One push or fetch with the remote that a branch tracks.
class Transfer {
public:
    // The remote is looked up from the parameters, before the body runs. `resolve` then rewrites
    // relative addresses inside the remote object, and the two members keep them as configured,
    // for messages and for telling folders from hosts.
    Transfer(git_repository* repo, const std::string& branchReference)
        : m_repo(repo), m_branch(branchReference), m_remote(remoteOf(repo, branchReference)) {
        m_givenUrl = resolve(git_remote_url, git_remote_set_instance_url);
        m_givenPushUrl = resolve(git_remote_pushurl, git_remote_set_instance_pushurl);
    }

    void push() {
        // Null when no push address is configured; the fetch address then serves for both.
        const char* pushAddress = git_remote_pushurl(m_remote.get());
        git_push_options options = GIT_PUSH_OPTIONS_INIT;
        prepare(options, pushAddress ? pushAddress : git_remote_url(m_remote.get()),
                pushAddress ? m_givenPushUrl : m_givenUrl);
        // The branch's name on the remote's side, which may differ from the local one: "dev" may
        // be pushed to "refs/heads/main".
        const std::string destination = readText(git_branch_upstream_merge, m_repo, m_branch.c_str());
        if (const auto folder = folderOf(m_given, m_repo)) return pushToFolder(*folder, destination);
        // Without a leading '+' the push is not forced, so a remote branch that has moved on is
        // not overwritten.
        std::string refspec = m_branch + ":" + destination;
        char* text = refspec.data();
        const git_strarray refspecs{&text, 1};
        checkTransfer(git_remote_push(m_remote.get(), &refspecs, &options));
        // The call above succeeds even if the remote turned the branch down. That answer arrives
        // only through the callback that fills `m_refusal`.
        if (!m_refusal.empty())
            throw std::runtime_error(fmt::format("git: the push to {} was refused: {}{}", m_given, m_refusal,
                                                 indented(m_remoteSaid, "remote: ")));
        sayWhatThePushSaid(indented(m_remoteSaid, "remote: "));
    }

    void fetch() {
        git_fetch_options options = GIT_FETCH_OPTIONS_INIT;
        prepare(options, git_remote_url(m_remote.get()), m_givenUrl);
        // With no refspecs given, those configured for the remote are used, which update its
        // remote-tracking branches.
        checkTransfer(git_remote_fetch(m_remote.get(), nullptr, &options, nullptr));
    }

    bool takesAccount() const {
        // An unset push address must be ruled out first: `folderOf` gives none for an empty text,
        // which would read as a network address. A remote with one folder and one network address
        // still takes an account.
        return !folderOf(m_givenUrl, m_repo) || (!m_givenPushUrl.empty() && !folderOf(m_givenPushUrl, m_repo));
    }

private:
    /// The git library would leave the folder's hooks unrun, and push to its fetch address even where a push
    /// address is set; git's own receiving side runs them, and git reads the addresses as for any push.
    void pushToFolder(const std::filesystem::path& folder, const std::string& destination) {
        // A missing folder is reported in the words of `checkTransfer`, before git is started.
        if (!std::filesystem::exists(folder)) checkTransfer(GIT_ENOTFOUND);
        Ran ran;
        try {
            // A remote's name may begin with '-'.
            ran =
                runGit({"-C", workingCopyOf(m_repo), "push", "--quiet", "--",
                        readText(git_branch_upstream_remote, m_repo, m_branch.c_str()), m_branch + ":" + destination});
        } catch (const std::system_error& error) {
            throw std::runtime_error(fmt::format(
                "git: {}; a push to the folder {} is made by git itself, which runs the remote's hooks as a push "
                "should: install git and publish again",
                error.what(), m_given));
        }
        // The reason is in what git printed. `checkedOutRefusal` adds its advice when the folder
        // is a working copy that has the target branch checked out.
        if (ran.status != 0)
            throw std::runtime_error(fmt::format("git: the push to {} was refused:{}{}", m_given, indented(ran.printed),
                                                 checkedOutRefusal(folder, destination)));
        sayWhatThePushSaid(indented(ran.printed));
    }

    static void sayWhatThePushSaid(const std::string& lines) {
        if (!lines.empty()) std::cerr << "git: the push said:" << lines << '\n';
    }

    static Owned<git_remote> remoteOf(git_repository* repo, const std::string& branchReference) {
        // Called only for its exception, which explains how to set an upstream; the lookup below
        // would fail with a barer message.
        upstreamOf(repo, branchReference);
        return make(git_remote_free, git_remote_lookup, repo,
                    readText(git_branch_upstream_remote, repo, branchReference.c_str()).c_str());
    }

    /// libgit2 would read a relative path from the current folder. Gives the address as configured.
    std::string resolve(const char* (*get)(const git_remote*), int (*set)(git_remote*, const char*)) {
        const char* found = get(m_remote.get());
        if (!found) return {};
        std::string address = found;  // setting frees the found text
        // In the working copy "/home/work", "../store.git" is set on the remote as
        // "/home/work/../store.git", while "../store.git" is returned. The change affects this
        // remote object and not the configuration file.
        const auto folder = folderOf(address, m_repo);
        if (folder && !address.starts_with("file://") && std::filesystem::path(address).is_relative())
            check(set(m_remote.get(), folder->c_str()));
        return address;
    }

    /// libgit2 calls a missing folder an "unsupported URL protocol".
    void checkTransfer(int result) const {
        // Looked at only after a failure, and only for folders. If the address was resolved from a
        // relative one, the message names the resulting folder as well, since the configured text
        // alone does not show where git looked.
        if (const auto folder = folderOf(m_address, m_repo); result < 0 && folder && !std::filesystem::exists(*folder))
            throw std::runtime_error(m_given == m_address
                                         ? fmt::format("git: the remote {} does not exist", m_address)
                                         : fmt::format("git: the remote {} ({} from {}) does not exist",
                                                       folder->lexically_normal().string(), m_given,
                                                       workingCopyOf(m_repo)));
        check(result);
    }

    template <class Options>
    void prepare(Options& options, const char* address, const std::string& given) {
        // Copied, because the callbacks and error messages read both addresses during and after
        // the transfer.
        m_address = address ? address : "";
        m_given = given;
        // After a redirect to another host, libgit2 would still ask in the name of the first address.
        options.follow_redirects = GIT_REMOTE_REDIRECT_NONE;
        // The callbacks are plain functions and get the object back through this pointer, so the
        // `Transfer` must outlive the library call.
        options.callbacks.payload = this;
        options.callbacks.credentials = &giveAccount;
        options.callbacks.sideband_progress = [](const char* text, int length, void* self) {
            // The text has no closing null, hence the length. It comes in arbitrary pieces, so
            // lines are only split once the transfer is over.
            static_cast<Transfer*>(self)->m_remoteSaid.append(text, length);
            return 0;
        };
        options.callbacks.push_update_reference = [](const char*, const char* refusal, void* self) {
            // Called for the pushed branch with null if it was accepted, or with the remote's
            // reason if not.
            if (refusal) static_cast<Transfer*>(self)->m_refusal = refusal;
            return 0;
        };
    }

    // A negative result ends the transfer, and the text set just before it is the one that git's
    // last error then holds.
    static int giveAccount(git_credential** account, const char* address, const char*, unsigned, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        if (!Funcs::Git::mayAskForAccount(transfer.m_address, address)) {
            git_error_set_str(GIT_ERROR_NET, "a host other than the remote's asked for the account");
            return GIT_EAUTH;
        }
        // Asked again, the remote has turned the account down; offering it once more could get it locked.
        if (transfer.m_accountOffered) {
            git_error_set_str(GIT_ERROR_NET, fmt::format("the remote refused the account \"{}\" and its password",
                                                         DefineConst::Git::accessUser)
                                                 .c_str());
            return GIT_EAUTH;
        }
        // Noted before the account is handed over, so that a second question within the same
        // transfer is recognised as a refusal.
        transfer.m_accountOffered = true;
        return git_credential_userpass_plaintext_new(account, DefineConst::Git::accessUser.c_str(),
                                                     DefineConst::Git::accessPw.c_str());
    }

    // Borrowed: the repository must stay open as long as this object lives.
    git_repository* m_repo;
    // `m_address` is what libgit2 connects to and `m_given` is the configured form shown to the
    // user; `prepare` sets both. `m_refusal` and `m_remoteSaid` are filled during the transfer and
    // never cleared, so each object serves one transfer.
    std::string m_branch, m_address, m_given, m_givenUrl, m_givenPushUrl, m_refusal, m_remoteSaid;
    bool m_accountOffered = false;
    Owned<git_remote> m_remote;
};

/// The remote branch that the branch tracks, as the last fetch left it.
Owned<git_reference> fetchedUpstream(git_repository* repo, const git_reference* head) {
    // Two faults are kept apart: `upstreamOf` throws if the branch tracks nothing, and the message
    // below is for a tracked branch that the last fetch did not find. If local "dev" tracks
    // "main", the advice is to push "dev:main".
    const std::string upstream = upstreamOf(repo, git_reference_name(head));
    if (hasReference(repo, upstream)) return make(git_reference_free, git_reference_lookup, repo, upstream.c_str());
    const std::string branch = shortName(git_reference_name(head)),
                      remote = readText(git_branch_upstream_remote, repo, git_reference_name(head)),
                      remoteBranch = shortName(readText(git_branch_upstream_merge, repo, git_reference_name(head)));
    throw std::runtime_error(fmt::format(
        "git: the remote \"{}\" of {} has no branch \"{}\" yet, as on a first publish to it, so there is nothing to "
        "pull into \"{}\"{}",
        remote, workingCopyOf(repo), remoteBranch, branch,
        Funcs::Git::toMend({Funcs::Git::commandIn(
            workingCopyOf(repo),
            fmt::format("push -u {} {}", remote, branch == remoteBranch ? branch : branch + ":" + remoteBranch))})));
}

// Expects the fetch to be done already. `head` is the checked-out branch, which a fast-forward
// moves.
MergeStatus mergeUpstream(git_repository* repo, git_reference* head) {
    const auto upstream = fetchedUpstream(repo, head);
    const auto fetched = make(git_annotated_commit_free, git_annotated_commit_from_ref, repo, upstream.get());
    const git_annotated_commit* theirs = fetched.get();
    git_merge_analysis_t analysis{};
    git_merge_preference_t preference{};
    check(git_merge_analysis(&analysis, &preference, repo, &theirs, 1));
    // The analysis is a set of bits, so they are tested with '&', and "up to date" comes first
    // because nothing needs doing then.
    if (analysis & GIT_MERGE_ANALYSIS_UP_TO_DATE) return MergeStatus::UpToDate;
    if (analysis & GIT_MERGE_ANALYSIS_FASTFORWARD) {
        // The files come first and the branch after them. If local changes stop the checkout, the
        // branch still points at its old commit and matches the files.
        check(checkOutSafely(repo, upstream.get()));
        // Only the effect on the repository is wanted: the new reference is freed at once, and
        // `head` itself still holds the old target.
        make(git_reference_free, git_reference_set_target, head, git_annotated_commit_id(theirs), "pull: fast-forward");
        return MergeStatus::FastForward;
    }
    // Writes the merged files, the index and the merge state, but makes no commit.
    check(git_merge(repo, &theirs, 1, nullptr, nullptr));
    // The merge is left open on purpose of the result: `isMerging` stays true and
    // `conflictedFiles` can list what is to be resolved, after which a commit completes it.
    if (git_index_has_conflicts(indexOf(repo).get())) return MergeStatus::Conflicts;
    // The message is the one `git_merge` prepared. It has to be read before `commitIndex` cleans
    // up the merge state, which deletes it.
    commitIndex(repo, readText(git_repository_message, repo));
    return MergeStatus::NonFastForward;
}

}  // namespace

Repository::Repository(const std::filesystem::path& workingCopy) {
    // The library must be initialised before its first use. A function-local static does this
    // once, even with several threads, however many repositories are opened.
    [[maybe_unused]] static const int initialised = git_libgit2_init();
    // Opens exactly this folder and does not search its parents. The shared handle keeps the
    // release function, so copies of a `Repository` share one open repository, closed with the
    // last of them.
    m_handle = make(git_repository_free, git_repository_open, workingCopy.c_str());
}

bool Repository::isMidOperation() const { return git_repository_state(handle()) != GIT_REPOSITORY_STATE_NONE; }

bool Repository::isMerging() const { return git_repository_state(handle()) == GIT_REPOSITORY_STATE_MERGE; }

bool Repository::isBare() const { return git_repository_is_bare(handle()); }

bool Repository::hasBranch(const std::string& name) const {
    git_reference* found = nullptr;
    const int result = git_branch_lookup(&found, handle(), name.c_str(), GIT_BRANCH_LOCAL);
    // Freed before `check`, which may throw. The pointer is null if the branch was not found, and
    // freeing null does nothing.
    git_reference_free(found);
    if (result == GIT_ENOTFOUND) return false;
    check(result);
    return true;
}

namespace Funcs::Git {

// The pattern reaches into subfolders too, and the default flags respect the ignore rules. Changes
// are collected in memory, and only the final write makes them visible to other programs.
void AddAllIndex(const Repository& _repo) {
    std::string everything = "*";
    char* pattern = everything.data();
    const git_strarray patterns{&pattern, 1};
    const auto index = indexOf(_repo.handle());
    check(git_index_add_all(index.get(), &patterns, GIT_INDEX_ADD_DEFAULT, nullptr, nullptr));
    check(git_index_write(index.get()));
}

const char* branchNamed(std::string_view _brench) {
    if (_brench == "d") return DefineConst::Git::branchDev;
    if (_brench == "r") return DefineConst::Git::branchStaging;
    return nullptr;
}

std::optional<Branch> CheckOut(const Repository& _repo, const std::string& _brench) {
    const char* name = branchNamed(_brench);
    git_reference* found = nullptr;
    // The test for a null name has to come first, since the lookup needs a real name. Unknown
    // letters and failed lookups both end in none.
    if (!name || git_branch_lookup(&found, _repo.handle(), name, GIT_BRANCH_LOCAL) < 0) {
        std::cout << "repository return null object when branch not exists\n";
        return std::nullopt;
    }
    const Owned<git_reference> branch(found, git_reference_free);
    if (checkOutSafely(_repo.handle(), found) < 0) {
        std::cout << "repository return null object when false Checkout\n";
        return std::nullopt;
    }
    // HEAD moves only after the files are in place, so a refused checkout leaves the repository on
    // its former branch. A failure here is thrown and not returned as none.
    check(git_repository_set_head(_repo.handle(), git_reference_name(found)));
    return Branch{name};
}

void Commit(const Repository& _repo, const std::optional<std::string>& _msg) {
    commitIndex(_repo.handle(), _msg.value_or("Here's a commit i made!"));
}

void Push(const Repository& _repo, const Branch& _pushBranch) {
    Transfer(_repo.handle(), "refs/heads/" + _pushBranch.name).push();
}

// Makes the signature a commit would use and drops it again; only the possible exception matters.
void requireIdentity(const Repository& repo) { signatureOf(repo.handle()); }

void requireBranch(const Repository& repo, const std::string& name) {
    if (repo.hasBranch(name)) return;
    git_repository* handle = repo.handle();
    const std::string top = workingCopyOf(handle);
    // Three situations need different commands: the remote already has the branch, so a local one
    // is made from it; the repository has no commit, so one is made first, as a branch without a
    // commit cannot be pushed; or the branch is simply made from the current commit and published.
    std::string mend;
    if (usualRemoteHas(handle, name))
        mend = toMend({commandIn(top, fmt::format("branch {0} {1}/{0}", name, *usualRemote(handle)))});
    else if (git_repository_head_unborn(handle) == 1)
        mend = toMendByPushing(
            handle, name,
            {commandIn(top, "checkout -b " + name), commandIn(top, "commit --allow-empty -m 'First commit'")});
    else
        mend = toMendByPushing(handle, name, {commandIn(top, "branch " + name)});
    throw std::runtime_error(fmt::format("the working copy {} has no branch \"{}\" to publish to{}", top, name, mend));
}

std::vector<std::string> conflictedFiles(const Repository& repo) {
    const auto index = indexOf(repo.handle());
    const auto conflicts = make(git_index_conflict_iterator_free, git_index_conflict_iterator_new, index.get());
    std::vector<std::string> paths;
    // A side that lacks the file is null. If it was deleted here and changed there, `ours` is null
    // and the path comes from `theirs`; the ancestor is the last resort.
    const git_index_entry *ancestor, *ours, *theirs;
    while (git_index_conflict_next(&ancestor, &ours, &theirs, conflicts.get()) == 0)
        paths.emplace_back((ours ? ours : theirs ? theirs : ancestor)->path);
    return paths;
}

bool remoteTakesAccount(const Repository& repo, const Branch& branch) {
    // Makes the `Transfer` only to read its addresses and contacts nobody. It throws if the branch
    // tracks no remote branch.
    return Transfer(repo.handle(), "refs/heads/" + branch.name).takesAccount();
}

std::string commandIn(const std::filesystem::path& folder, std::string_view arguments) {
    std::string quoted = "'";
    // Inside single quotes a shell treats everything literally except the quote itself, which is
    // therefore closed, escaped and reopened: "/home/it's" is written as '/home/it'\''s'. The path
    // is made absolute so that the command works from any folder.
    for (const char c : std::filesystem::absolute(folder).lexically_normal().string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return fmt::format("git -C {}' {}", quoted, arguments);
}

std::string toMend(const std::vector<std::string>& commands, std::string_view lead) {
    // One command gives "; to mend it, run:", and several give "; to mend it, run in turn:".
    std::string text = fmt::format("{}, run{}:", lead, commands.size() == 1 ? "" : " in turn");
    for (const std::string& command : commands) text += "\n  " + command;
    return text;
}

void requireUpstream(const Repository& repo, const Branch& branch) {
    upstreamOf(repo.handle(), "refs/heads/" + branch.name);
}

std::vector<std::string> unpublishedCommits(const Repository& repo, const Branch& branch) {
    const std::string reference = "refs/heads/" + branch.name;
    const auto walk = make(git_revwalk_free, git_revwalk_new, repo.handle());
    // Topological order in reverse puts parents before their children, whatever the commits' dates
    // say.
    check(git_revwalk_sorting(walk.get(), GIT_SORT_TOPOLOGICAL | GIT_SORT_REVERSE));
    check(git_revwalk_push_ref(walk.get(), reference.c_str()));
    check(git_revwalk_hide_ref(walk.get(), upstreamOf(repo.handle(), reference).c_str()));
    std::vector<std::string> summaries;
    for (git_oid id; git_revwalk_next(&id, walk.get()) == 0;) {
        const auto commit = make(git_commit_free, git_commit_lookup, repo.handle(), &id);
        const char* summary = git_commit_summary(commit.get());
        // A commit without a readable summary still gets an entry, so the list's length equals the
        // number of commits walked.
        summaries.emplace_back(summary ? summary : "");
    }
    return summaries;
}

MergeStatus Pull(const Repository& _repo) {
    // A missing name or e-mail must fail before the merge has touched the working copy.
    signatureOf(_repo.handle());
    // Throws in a repository without commits, so a pull needs at least one. The reference is taken
    // before the fetch, which changes remote-tracking branches and not this one.
    const auto head = headOf(_repo.handle());
    Transfer(_repo.handle(), git_reference_name(head.get())).fetch();
    return mergeUpstream(_repo.handle(), head.get());
}

std::vector<std::string> GetAvailableBranchNames(const Repository& _repo) {
    std::vector<std::string> names;
    const auto branches = make(git_branch_iterator_free, git_branch_iterator_new, _repo.handle(), GIT_BRANCH_LOCAL);
    git_reference* next = nullptr;
    for (git_branch_t kind{}; git_branch_next(&next, &kind, branches.get()) == 0;) {
        // Owned at once, because the iterator hands each reference over to the caller and adding a
        // name may throw.
        const Owned<git_reference> branch(next, git_reference_free);
        git_reference* upstream = nullptr;
        // Lists only branches whose upstream exists locally as a fetched remote branch. One that
        // tracks another local branch, or a remote branch that was never fetched, is left out.
        if (git_branch_upstream(&upstream, next) == 0 && git_reference_is_remote(upstream))
            names.emplace_back(git_reference_shorthand(next));
        git_reference_free(upstream);
    }
    return names;
}

bool mayAskForAccount(std::string_view remoteAddress, std::string_view askingAddress) {
    const std::string host = hostOf(remoteAddress);
    return !host.empty() && host == hostOf(askingAddress);
}

}  // namespace Funcs::Git
}  // namespace WorkbookToJson::help
