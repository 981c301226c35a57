#include <git2.h>

#include <iostream>

#include "engine/core/strings.h"
#include "tools/converter/define_const.h"
#include "tools/converter/funcs.h"

namespace WorkbookToJson::help {
namespace {

void check(int result) {
    if (result >= 0) return;
    const git_error* error = git_error_last();
    throw std::runtime_error(fmt::format("git: {}", error ? error->message : "unknown error"));
}

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// Calls a libgit2 function that hands out a new object through its first argument.
template <class T, class Function, class... Args>
Owned<T> make(void (*release)(T*), Function function, Args... args) {
    T* made = nullptr;
    check(function(&made, args...));
    return {made, release};
}

template <class Function, class... Args>
std::string readText(Function function, Args... args) {
    git_buf buffer{};
    check(function(&buffer, args...));
    std::string text(buffer.ptr, buffer.size);
    git_buf_dispose(&buffer);
    return text;
}

Owned<git_reference> headOf(git_repository* repo) { return make(git_reference_free, git_repository_head, repo); }

Owned<git_index> indexOf(git_repository* repo) {
    Owned<git_index> index = make(git_index_free, git_repository_index, repo);
    check(git_index_read(index.get(), 0));
    return index;
}

Owned<git_object> commitOf(const git_reference* reference) {
    return make(git_object_free, git_reference_peel, reference, GIT_OBJECT_COMMIT);
}

Owned<git_signature> signatureOf(git_repository* repo) { return make(git_signature_free, git_signature_default, repo); }

int checkOutSafely(git_repository* repo, const git_reference* reference) {
    git_checkout_options options = GIT_CHECKOUT_OPTIONS_INIT;
    return git_checkout_tree(repo, commitOf(reference).get(), &options);
}

/// Commits the index on top of the current commit and of those being merged.
void commitIndex(git_repository* repo, const std::string& message) {
    std::vector<git_oid> parentIds;
    if (git_repository_head_unborn(repo) == 0) parentIds.push_back(*git_reference_target(headOf(repo).get()));
    const auto collect = [](const git_oid* id, void* ids) {
        static_cast<std::vector<git_oid>*>(ids)->push_back(*id);
        return 0;
    };
    if (git_repository_state(repo) == GIT_REPOSITORY_STATE_MERGE)
        check(git_repository_mergehead_foreach(repo, collect, &parentIds));
    std::vector<Owned<git_commit>> held;
    std::vector<const git_commit*> parents;
    for (const git_oid& id : parentIds)
        parents.push_back(held.emplace_back(make(git_commit_free, git_commit_lookup, repo, &id)).get());

    git_oid treeId, commitId;
    check(git_index_write_tree(&treeId, indexOf(repo).get()));
    if (parents.size() == 1 && git_oid_equal(&treeId, git_commit_tree_id(parents[0]))) return;
    const auto tree = make(git_tree_free, git_tree_lookup, repo, &treeId);
    const auto signature = signatureOf(repo);
    check(git_commit_create(&commitId, repo, "HEAD", signature.get(), signature.get(), nullptr, message.c_str(),
                            tree.get(), parents.size(), parents.data()));
    check(git_repository_state_cleanup(repo));
}

/// Of "scheme://user@host:port/path" and of "user@host:path".
std::string hostOf(std::string_view address) {
    if (const size_t scheme = address.find("://"); scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
    address = address.substr(0, address.find_first_of("/?#"));
    address.remove_prefix(address.rfind('@') + 1);
    return engine::toLower(address.substr(0, address.find(':', address.starts_with('[') ? address.find(']') : 0)));
}

/// Of a remote that is a path; libgit2 calls one that is missing an "unsupported URL protocol".
bool isMissingFolder(std::string_view address, const char* workingCopy) {
    if (address.starts_with("file://")) {
        address.remove_prefix(7);
    } else if (address.empty() || address.find("://") != address.npos || address.find(':') < address.find('/')) {
        return false;
    }
    const std::filesystem::path path(address);
    return !std::filesystem::exists(path) && !(workingCopy && std::filesystem::exists(workingCopy / path));
}

/// One push or fetch with the remote that a branch tracks.
class Transfer {
public:
    Transfer(git_repository* repo, const std::string& branchReference)
        : m_repo(repo),
          m_branch(branchReference),
          m_remote(make(git_remote_free, git_remote_lookup, repo,
                        readText(git_branch_upstream_remote, repo, branchReference.c_str()).c_str())) {}

    void push() {
        const char* pushAddress = git_remote_pushurl(m_remote.get());
        git_push_options options = GIT_PUSH_OPTIONS_INIT;
        prepare(options, pushAddress ? pushAddress : git_remote_url(m_remote.get()));
        std::string refspec = m_branch + ":" + readText(git_branch_upstream_merge, m_repo, m_branch.c_str());
        char* text = refspec.data();
        const git_strarray refspecs{&text, 1};
        checkTransfer(git_remote_push(m_remote.get(), &refspecs, &options));
        if (!m_refusal.empty()) throw std::runtime_error("git: the push was refused: " + m_refusal);
    }

    void fetch() {
        git_fetch_options options = GIT_FETCH_OPTIONS_INIT;
        prepare(options, git_remote_url(m_remote.get()));
        checkTransfer(git_remote_fetch(m_remote.get(), nullptr, &options, nullptr));
    }

private:
    void checkTransfer(int result) const {
        if (result < 0 && isMissingFolder(m_address, git_repository_workdir(m_repo)))
            throw std::runtime_error(fmt::format("git: the remote {} does not exist", m_address));
        check(result);
    }

    template <class Options>
    void prepare(Options& options, const char* address) {
        m_address = address ? address : "";
        // After a redirect to another host, libgit2 would still ask in the name of the first address.
        options.follow_redirects = GIT_REMOTE_REDIRECT_NONE;
        options.callbacks.payload = this;
        options.callbacks.credentials = &giveAccount;
        options.callbacks.push_update_reference = [](const char*, const char* refusal, void* self) {
            if (refusal) static_cast<Transfer*>(self)->m_refusal = refusal;
            return 0;
        };
    }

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
        transfer.m_accountOffered = true;
        return git_credential_userpass_plaintext_new(account, DefineConst::Git::accessUser.c_str(),
                                                     DefineConst::Git::accessPw.c_str());
    }

    git_repository* m_repo;
    std::string m_branch, m_address, m_refusal;
    bool m_accountOffered = false;
    Owned<git_remote> m_remote;
};

MergeStatus mergeUpstream(git_repository* repo, git_reference* head) {
    const auto upstream = make(git_reference_free, git_branch_upstream, head);
    const auto fetched = make(git_annotated_commit_free, git_annotated_commit_from_ref, repo, upstream.get());
    const git_annotated_commit* theirs = fetched.get();
    git_merge_analysis_t analysis{};
    git_merge_preference_t preference{};
    check(git_merge_analysis(&analysis, &preference, repo, &theirs, 1));
    if (analysis & GIT_MERGE_ANALYSIS_UP_TO_DATE) return MergeStatus::UpToDate;
    if (analysis & GIT_MERGE_ANALYSIS_FASTFORWARD) {
        check(checkOutSafely(repo, upstream.get()));
        make(git_reference_free, git_reference_set_target, head, git_annotated_commit_id(theirs), "pull: fast-forward");
        return MergeStatus::FastForward;
    }
    check(git_merge(repo, &theirs, 1, nullptr, nullptr));
    if (git_index_has_conflicts(indexOf(repo).get())) return MergeStatus::Conflicts;
    commitIndex(repo, readText(git_repository_message, repo));
    return MergeStatus::NonFastForward;
}

}  // namespace

Repository::Repository(const std::filesystem::path& workingCopy) {
    [[maybe_unused]] static const int initialised = git_libgit2_init();
    m_handle = make(git_repository_free, git_repository_open, workingCopy.c_str());
}

bool Repository::isMidOperation() const { return git_repository_state(handle()) != GIT_REPOSITORY_STATE_NONE; }

namespace Funcs::Git {

void AddAllIndex(const Repository& _repo) {
    std::string everything = "*";
    char* pattern = everything.data();
    const git_strarray patterns{&pattern, 1};
    const auto index = indexOf(_repo.handle());
    check(git_index_add_all(index.get(), &patterns, GIT_INDEX_ADD_DEFAULT, nullptr, nullptr));
    check(git_index_write(index.get()));
}

std::optional<Branch> CheckOut(const Repository& _repo, const std::string& _brench) {
    const char* name = _brench == "d" ? DefineConst::Git::branchDev : DefineConst::Git::branchStaging;
    git_reference* found = nullptr;
    if ((_brench != "d" && _brench != "r") || git_branch_lookup(&found, _repo.handle(), name, GIT_BRANCH_LOCAL) < 0) {
        std::cout << "repository return null object when branch not exists\n";
        return std::nullopt;
    }
    const Owned<git_reference> branch(found, git_reference_free);
    if (checkOutSafely(_repo.handle(), found) < 0) {
        std::cout << "repository return null object when false Checkout\n";
        return std::nullopt;
    }
    check(git_repository_set_head(_repo.handle(), git_reference_name(found)));
    return Branch{name};
}

void Commit(const Repository& _repo, const std::optional<std::string>& _msg) {
    commitIndex(_repo.handle(), _msg.value_or("Here's a commit i made!"));
}

void Push(const Repository& _repo, const Branch& _pushBranch) {
    Transfer(_repo.handle(), "refs/heads/" + _pushBranch.name).push();
}

MergeStatus Pull(const Repository& _repo) {
    // A missing name or e-mail must fail before the merge has touched the working copy.
    signatureOf(_repo.handle());
    const auto head = headOf(_repo.handle());
    Transfer(_repo.handle(), git_reference_name(head.get())).fetch();
    return mergeUpstream(_repo.handle(), head.get());
}

std::vector<std::string> GetAvailableBranchNames(const Repository& _repo) {
    std::vector<std::string> names;
    const auto branches = make(git_branch_iterator_free, git_branch_iterator_new, _repo.handle(), GIT_BRANCH_LOCAL);
    git_reference* next = nullptr;
    for (git_branch_t kind{}; git_branch_next(&next, &kind, branches.get()) == 0;) {
        const Owned<git_reference> branch(next, git_reference_free);
        git_reference* upstream = nullptr;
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
