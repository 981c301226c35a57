#pragma once

#include <git2.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tools/converter/publishing/git.h"
#include "tools/converter/publishing/http_settings.h"
#include "tools/converter/publishing/timed_socket.h"

namespace WorkbookToJson::help {

/// What a remote said to a push through libgit2.
struct PushAnswer {
    /// Empty when the remote took the push.
    std::string refusal;
    /// The lines of its hooks and the like.
    std::string said;
};

/// One push or fetch with the remote that a branch tracks, with the account of the tool's settings.
class Transfer {
public:
    Transfer(git_repository* repo, const std::string& branchReference);

    /// The address that a push goes to, as configured: the push address where one is set.
    const std::string& pushAddress() const { return m_givenPushUrl.empty() ? m_givenUrl : m_givenPushUrl; }
    /// Fails, saying how to mend it, when a fetch or push of the branch would go over ssh: libgit2's ssh gives no
    /// way to bound its waits, and offers none of the designer's keys.
    void refuseSsh() const;
    /// Fails in words when the remote is a folder that does not exist.
    void requireFolder(const std::string& given) const;

    void fetch();
    /// Through libgit2, which would leave a folder remote's hooks unrun.
    PushAnswer push(const std::string& refspec);

private:
    /// libgit2 would read a relative path from the current folder. Gives the address as configured.
    std::string resolve(const char* (*get)(const git_remote*), int (*set)(git_remote*, const char*));
    template <class Options>
    void prepare(Options& options, const char* address, const std::string& given);
    /// Over the web, where a silent server would hold the transfer for ever; none for other addresses, as libgit2's
    /// ssh takes the socket out of a stream of its own kind.
    std::unique_ptr<TimedSockets> timedSockets() const;
    /// Git's settings of the proxy and of the certificates to trust, for the address of the transfer.
    void useHttpSettings(git_proxy_options& proxy);
    /// The remote's address as shown, with the proxy that it is reached through.
    std::string shownRemote() const;
    /// What the connections of the transfer go to, as shown: the remote, or the proxy that it is reached through.
    std::string connectedTo() const;
    /// Of a certificate that libgit2 refused, in its words.
    std::string certificateRefusal(std::string_view message, std::string_view step) const;
    /// Of a proxy that answered 407: the words for its refusal.
    std::string proxyRefusal(std::string_view step) const;
    /// Of a push that the remote stopped taking before it was whole.
    std::string pushCutShort() const;
    /// `step` names what was given up: "pull" or "push".
    void checkTransfer(int result, std::string_view step) const;
    /// Of a fault that the library names in its own words, which `checkTransfer` has not said otherwise.
    void checkWords(std::string_view message, std::string_view step) const;
    static int giveAccount(git_credential** account, const char* address, const char*, unsigned, void* self);

    git_repository* m_repo;
    std::string m_branch, m_address, m_given, m_givenUrl, m_givenPushUrl;
    PushAnswer m_answer;
    HttpSettings m_http;
    bool m_accountOffered = false;
    git::Owned<git_remote> m_remote;
};

}  // namespace WorkbookToJson::help
