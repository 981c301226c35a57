#include "tools/converter/publishing/transfer.h"

#include <openssl/x509.h>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "engine/platform/files.h"
#include "tools/converter/define_const.h"
#include "tools/converter/funcs.h"
#include "tools/converter/publishing/address.h"
#include "tools/converter/publishing/explain.h"

namespace WorkbookToJson::help {
namespace {

git::Owned<git_remote> remoteOf(git_repository* repo, const std::string& branchReference) {
    git::upstreamOf(repo, branchReference);
    return git::make(git_remote_free, git_remote_lookup, repo,
                     git::readText(git_branch_upstream_remote, repo, branchReference.c_str()).c_str());
}

/// Where a redirect sent the transfer to: the address, where the tool could read the answer, or else what libgit2
/// names of it (a scheme or a host, as in "cannot redirect from 'https' to 'http'"), which read the answers over TLS.
std::string redirectTarget(std::string_view message, std::string_view remoteAddress) {
    if (!TimedSockets::redirectedTo().empty()) return engine::withoutAccounts(TimedSockets::redirectedTo());
    constexpr std::string_view Named = "cannot redirect from '";
    const size_t to = message.rfind("' to '");
    if (!message.starts_with(Named) || to == std::string_view::npos || !message.ends_with('\''))
        return "another address";
    const std::string from(message.substr(Named.size(), to - Named.size()));
    const std::string_view target = message.substr(to + 6, message.size() - to - 7);
    return fmt::format("an address {} {}", remoteAddress.starts_with(from + "://") ? "over" : "at the host", target);
}

std::string wordsWithoutPassword;

/// libgit2 trusts the certificates that it is given in place of the system's, where git trusts them beside the
/// system's: the system's file, as OpenSSL names it, is given with them.
void trustBesideTheSystems(const std::string& file, const std::string& folder) {
    const char* named = std::getenv(X509_get_default_cert_file_env());
    std::string bundle = engine::readFile(named ? named : X509_get_default_cert_file()).value_or("");
    if (!file.empty()) {
        const std::optional<std::string> added = engine::readFile(file);
        if (!added)
            throw std::runtime_error(fmt::format(
                "git: {} cannot be read, which git's configuration names as the certificates to trust over https",
                file));
        bundle += "\n" + *added;
    }
    const engine::TemporaryFolder scratch;
    const std::filesystem::path trusted = scratch.path() / "trusted.pem";
    if (!bundle.empty()) engine::writeFile(trusted, bundle);
    git::check(git_libgit2_opts(GIT_OPT_SET_SSL_CERT_LOCATIONS, bundle.empty() ? nullptr : trusted.c_str(),
                                folder.empty() ? nullptr : folder.c_str()));
}

/// The status of an answer that libgit2 did not expect, as it says it.
std::optional<int> unexpectedStatus(std::string_view message) {
    constexpr std::string_view Said = "unexpected http status code: ";
    const size_t found = message.find(Said);
    if (found == std::string_view::npos) return std::nullopt;
    int status = 0;
    const std::string_view code = message.substr(found + Said.size());
    if (std::from_chars(code.data(), code.data() + code.size(), status).ec != std::errc{}) return std::nullopt;
    return status;
}

std::string statusWords(int status) {
    constexpr std::pair<int, const char*> Named[] = {
        {500, "internal server error"}, {502, "bad gateway"}, {503, "service unavailable"}, {504, "gateway timeout"}};
    for (const auto& [code, words] : Named)
        if (code == status) return fmt::format("{} ({})", code, words);
    return std::to_string(status);
}

bool isRelativePath(const std::string& address) {
    return !address.starts_with("file://") && std::filesystem::path(address).is_relative();
}

}  // namespace

Transfer::Transfer(git_repository* repo, const std::string& branchReference)
    : m_repo(repo), m_branch(branchReference), m_remote(remoteOf(repo, branchReference)) {
    m_givenUrl = resolve(git_remote_url, git_remote_set_instance_url);
    m_givenPushUrl = resolve(git_remote_pushurl, git_remote_set_instance_pushurl);
}

void Transfer::fetch() {
    git_fetch_options options = GIT_FETCH_OPTIONS_INIT;
    prepare(options, git_remote_url(m_remote.get()), m_givenUrl);
    const auto timed = timedSockets();
    checkTransfer(git_remote_fetch(m_remote.get(), nullptr, &options, nullptr), "pull");
}

PushAnswer Transfer::push(const std::string& refspec) {
    const char* pushUrl = git_remote_pushurl(m_remote.get());
    git_push_options options = GIT_PUSH_OPTIONS_INIT;
    prepare(options, pushUrl ? pushUrl : git_remote_url(m_remote.get()), pushAddress());
    std::string spec = refspec;
    char* text = spec.data();
    const git_strarray refspecs{&text, 1};
    const auto timed = timedSockets();
    checkTransfer(git_remote_push(m_remote.get(), &refspecs, &options), "push");
    return m_answer;
}

std::string Transfer::resolve(const char* (*get)(const git_remote*), int (*set)(git_remote*, const char*)) {
    const char* found = get(m_remote.get());
    if (!found) return {};
    std::string address = found;  // setting frees the found text
    const auto folder = address::folderOf(address, git::workingCopyOf(m_repo));
    if (folder && isRelativePath(address)) git::check(set(m_remote.get(), folder->c_str()));
    return address;
}

void Transfer::refuseSsh() const {
    const bool pushOnly = !address::isSsh(m_givenUrl);
    const std::string& given = pushOnly ? m_givenPushUrl : m_givenUrl;
    if (!address::isSsh(given)) return;
    const std::string top = git::workingCopyOf(m_repo), remote = git_remote_name(m_remote.get());
    // As configured: an address that git's settings url.<base>.insteadOf or pushInsteadOf rewrite would be rewritten
    // again once given anew.
    const auto config = git::configOf(m_repo);
    std::optional<std::string> configured;
    if (pushOnly)
        configured =
            git::tryReadText(git_config_get_string_buf, config.get(), ("remote." + remote + ".pushurl").c_str());
    if (!configured)
        configured = git::tryReadText(git_config_get_string_buf, config.get(), ("remote." + remote + ".url").c_str());
    if (configured && !address::isSsh(*configured))
        throw std::runtime_error(fmt::format(
            "git: the remote \"{}\" of {} is reached over ssh ({}{}), which this tool does not publish through: git's "
            "configuration rewrites its address {} so, with a setting url.<base>.insteadOf or pushInsteadOf (\"{}\" "
            "shows them and where they are set); remove that setting, or narrow it to other addresses, to publish "
            "with the account of the configuration",
            remote, top, engine::withoutAccounts(given), pushOnly ? ", its push address" : "",
            engine::withoutAccounts(*configured),
            Funcs::Git::commandIn(top, "config --show-origin --get-regexp '^url\\..*insteadof$'")));
    throw std::runtime_error(fmt::format(
        "git: the remote \"{}\" of {} is reached over ssh ({}{}), which this tool does not publish through: give it "
        "the https address of the same repository, with which the account of the configuration is used{}",
        remote, top, engine::withoutAccounts(given), pushOnly ? ", its push address" : "",
        Funcs::Git::toMend(
            {Funcs::Git::commandIn(
                top, fmt::format("remote set-url {}{} ADDRESS", pushOnly ? "--push " : "", explain::quoted(remote)))},
            "; with that address in place of ADDRESS, to mend it")));
}

void Transfer::requireFolder(const std::string& given) const {
    const std::string top = git::workingCopyOf(m_repo);
    const auto folder = address::folderOf(given, top);
    if (!folder || std::filesystem::exists(*folder)) return;
    const std::string shown = engine::withoutAccounts(given);
    if (!isRelativePath(given)) throw std::runtime_error(fmt::format("git: the remote {} does not exist", shown));
    throw std::runtime_error(
        fmt::format("git: the remote {} ({} from {}) does not exist", folder->lexically_normal().string(), shown, top));
}

// The git protocol goes through libgit2's plain sockets as http does. Its ssh transport takes the socket's own
// descriptor out of the stream, and so cannot be given one of ours.
std::unique_ptr<TimedSockets> Transfer::timedSockets() const {
    if (!engine::isWebAddress(m_address) && !m_address.starts_with("git://")) return nullptr;
    return std::make_unique<TimedSockets>(DefineConst::Git::timeout, m_address, m_http.proxy);
}

std::string Transfer::shownRemote() const {
    std::string shown = engine::withoutAccounts(m_given);
    if (m_http.proxy.empty()) return shown;
    return fmt::format("{} (through the proxy {} that {} names)", shown, engine::withoutAccounts(m_http.proxy),
                       m_http.proxyNamedBy);
}

std::string Transfer::connectedTo() const {
    const std::string remote = engine::withoutAccounts(m_given);
    if (m_http.proxy.empty()) return "the remote " + remote;
    return fmt::format("the proxy {} that {} names, for the remote {},", engine::withoutAccounts(m_http.proxy),
                       m_http.proxyNamedBy, remote);
}

void Transfer::checkTransfer(int result, std::string_view step) const {
    if (result >= 0) return;
    // libgit2 calls a missing folder an "unsupported URL protocol".
    requireFolder(m_given);
    const std::string shown = shownRemote();
    const auto waited = std::chrono::ceil<std::chrono::seconds>(DefineConst::Git::timeout).count();
    const git_error* error = git_error_last();
    const std::string_view message = error ? error->message : "";
    // libgit2 refuses a redirect to another host, or from https to http, itself, and any redirect after the first
    // request of a transfer.
    const bool redirected = message.starts_with("cannot redirect from") ||
                            (message == "unexpected redirect" && !TimedSockets::redirectedTo().empty() &&
                             !Funcs::Git::mayAskForAccount(m_address, TimedSockets::redirectedTo()));
    switch (redirected ? TimedSockets::Fault::Redirected : TimedSockets::fault()) {
        case TimedSockets::Fault::Silent:
            throw std::runtime_error(
                fmt::format("git: the remote {} does not answer: nothing came from it for {} s, so the {} was given up",
                            shown, waited, step));
        case TimedSockets::Fault::Unresolved:
            throw std::runtime_error(fmt::format(
                "git: the host of {} could not be looked up: the name server gave no address for it in {} s, so the "
                "{} was given up",
                connectedTo(), waited, step));
        case TimedSockets::Fault::Slow:
            throw std::runtime_error(fmt::format(
                "git: the remote {} sends too slowly: less than {} KiB a second for {} s, so the {} was given up",
                shown, TimedSockets::SlowestBytesPerSecond / 1024, waited, step));
        case TimedSockets::Fault::Redirected:
            throw std::runtime_error(fmt::format(
                "git: the remote {} sent the {} on to {}, which is not at the remote's own scheme, host and port; the "
                "account goes to the remote's own address alone, so the {} was given up before anything was sent "
                "there. If the repository has moved, give the remote \"{}\" of {} its new address",
                shown, step, redirectTarget(message, m_address), step, git_remote_name(m_remote.get()),
                git::workingCopyOf(m_repo)));
        case TimedSockets::Fault::ProxyRefused: throw std::runtime_error(proxyRefusal(step));
        case TimedSockets::Fault::TunnelRefused:
            throw std::runtime_error(fmt::format(
                "git: the proxy {} that {} names refused to reach the remote {}: it answered \"{}\", so the {} was "
                "given up; whoever keeps the proxy may let it reach that host and port, or no_proxy may name the host",
                engine::withoutAccounts(m_http.proxy), m_http.proxyNamedBy, engine::withoutAccounts(m_given),
                TimedSockets::tunnelAnswer(), step));
        case TimedSockets::Fault::Interrupted:
            throw std::runtime_error(fmt::format("git: the {} with the remote {} was stopped by {}", step, shown,
                                                 TimedSockets::stoppedBy() == SIGINT ? "Ctrl-C" : "a signal to end"));
        case TimedSockets::Fault::None: break;
    }
    if (result == GIT_ECERTIFICATE) throw std::runtime_error(certificateRefusal(message, step));
    checkWords(message, step);
    git::check(result);
}

std::string Transfer::certificateRefusal(std::string_view message, std::string_view step) const {
    const std::string shown = shownRemote();
    const std::string notFollowed =
        m_http.noVerifyNamedBy.empty()
            ? ""
            : fmt::format(
                  "; {} turns the check off for git, which this tool does not follow, as the account would then "
                  "go to whoever answers",
                  m_http.noVerifyNamedBy);
    // As libgit2 names the faults of a certificate, one a line.
    const bool trusted = message.find("not correctly signed") == std::string_view::npos;
    if (trusted && message.find("does not match with the expected CN") != std::string_view::npos) {
        const std::string host = engine::Url::parse(m_address).value_or(engine::Url{}).host;
        const bool numeric = host.starts_with('[') || host.find_first_not_of("0123456789.") == std::string::npos;
        return fmt::format(
            "git: the remote {} showed a certificate that is not made out for {} ({}), so the {} was given up before "
            "the account was sent. Give the remote the address of a name that its certificate names{}{}",
            shown, host, message, step,
            numeric
                ? " (a certificate is checked here against names alone, not against an address such as " + host + ")"
                : "",
            notFollowed);
    }
    if (trusted && message.find("expired") != std::string_view::npos)
        return fmt::format(
            "git: the remote {} showed a certificate that has expired ({}), so the {} was given up before the account "
            "was sent: whoever keeps the server must renew its certificate",
            shown, message, step);
    std::string overridden;
    for (const char* variable : {"GIT_SSL_CAINFO", "GIT_SSL_CAPATH"})
        if (const char* value = std::getenv(variable))
            overridden += fmt::format(
                "; {} is set ({}), and wins over that setting: put the authority's certificate "
                "there, or unset it",
                variable, value);
    return fmt::format(
        "git: the remote {} showed a certificate that this machine does not trust ({}), so the {} was given up before "
        "the account was sent. If its certificate comes from an authority of the studio's own, trust that "
        "authority's certificate in git's configuration (\"git config --global http.sslCAInfo FILE\", or "
        "http.sslCAPath for a folder of them){}{}",
        shown, message, step, overridden, notFollowed);
}

void Transfer::checkWords(std::string_view message, std::string_view step) const {
    const std::string shown = shownRemote();
    if (message.ends_with("http status code: 404"))
        throw std::runtime_error(fmt::format(
            "git: no repository answers at {}: the server there answered 404 (not found), so the address of the "
            "remote \"{}\" of {} is wrong, or the repository there has gone",
            shown, git_remote_name(m_remote.get()), git::workingCopyOf(m_repo)));
    if (message.ends_with("http status code: 403"))
        throw std::runtime_error(fmt::format(
            "git: the server at {} answered 403 (forbidden) to the {}: {} may not {} the repository there; check the "
            "account's rights to that repository, and that the address of the remote \"{}\" of {} is right",
            shown, step,
            DefineConst::Git::accessUser.empty() ? std::string("one without an account")
                                                 : fmt::format("the account \"{}\"", DefineConst::Git::accessUser),
            step == "push" ? "push to" : "pull from", git_remote_name(m_remote.get()), git::workingCopyOf(m_repo)));
    if (message == "server requires authentication that we do not support")
        throw std::runtime_error(fmt::format(
            "git: the server at {} answered 401 (unauthorized) to the {} without offering a way to log in with an "
            "account and password, so none could be given; check that the address of the remote \"{}\" of {} is "
            "that of a git repository, and that the server lets its accounts log in with a password",
            shown, step, git_remote_name(m_remote.get()), git::workingCopyOf(m_repo)));
    if (const std::optional<int> status = unexpectedStatus(message); status && *status >= 500)
        throw std::runtime_error(fmt::format(
            "git: {} answered {} to the {}, a fault on that side, so the {} was given up; publish again later, and "
            "should it go on, tell whoever keeps {}",
            m_http.proxy.empty() || m_address.starts_with("https:")
                ? "the server at " + shown
                : fmt::format("the remote {}, or the proxy {} that {} names on its way,",
                              engine::withoutAccounts(m_given), engine::withoutAccounts(m_http.proxy),
                              m_http.proxyNamedBy),
            statusWords(*status), step, step,
            m_http.proxy.empty() || m_address.starts_with("https:") ? "the server" : "the server and the proxy"));
    if (const std::optional<int> status = unexpectedStatus(message))
        throw std::runtime_error(fmt::format("git: the server at {} answered {} to the {}, so the {} was given up",
                                             shown, statusWords(*status), step, step));
    if (message.starts_with("error sending data:") && step == "push") throw std::runtime_error(pushCutShort());
    if (message.starts_with("error receiving data:") || message.starts_with("error sending data:"))
        throw std::runtime_error(fmt::format(
            "git: the remote {} closed the connection before it had answered the {} ({}), so the {} was given up; "
            "publish again, and should it happen again, the server, or something between, cuts its answers short",
            shown, step, message, step));
    // libgit2 names only the host that it could not reach.
    if (message.starts_with("failed to connect to"))
        throw std::runtime_error(fmt::format("git: {} cannot be reached: {}", connectedTo(), message));
    if (message.starts_with("failed to resolve address"))
        throw std::runtime_error(fmt::format("git: the host of {} could not be looked up: {}", connectedTo(), message));
    // libgit2 follows no redirect after the first request of a transfer.
    if (message == "unexpected redirect")
        throw std::runtime_error(fmt::format(
            "git: the remote {} answered the {} with a redirect{}, which is followed only at the first request of a "
            "transfer, so the {} was given up before anything was sent there. If the repository has moved, give the "
            "remote \"{}\" of {} its new address",
            shown, step,
            TimedSockets::redirectedTo().empty() ? "" : " to " + engine::withoutAccounts(TimedSockets::redirectedTo()),
            step, git_remote_name(m_remote.get()), git::workingCopyOf(m_repo)));
    // libgit2 says the one within an answer's body, the other before its head is whole.
    if (message.find("stream ended at an unexpected time") != std::string_view::npos || message == "unexpected EOF")
        throw std::runtime_error(fmt::format(
            "git: the remote {} closed the connection before it had sent the whole answer to the {}, so the {} was "
            "given up; publish again, and should it happen again, the server, or something between, cuts its "
            "answers short{}",
            shown, step, step,
            engine::Url::parse(m_http.proxy).value_or(engine::Url{}).user.empty()
                ? ""
                : " (a proxy may so refuse its account: see that it has the right one)"));
}

std::string Transfer::pushCutShort() const {
    const std::string shown = shownRemote();
    const TimedSockets::EarlyAnswer early = TimedSockets::earlyAnswer();
    const std::string move = fmt::format("If the repository has moved, give the remote \"{}\" of {} its new address",
                                         git_remote_name(m_remote.get()), git::workingCopyOf(m_repo));
    if (early.status / 100 == 3)
        return fmt::format(
            "git: the remote {} answered the push with a redirect{} before it had taken it, which is followed only at "
            "the first request of a transfer, so the push was given up before anything was sent there. {}",
            shown, early.location.empty() ? "" : " to " + engine::withoutAccounts(early.location), move);
    if (early.status != 0)
        return fmt::format(
            "git: the remote {} answered {} to the push before it had taken it, and closed the connection, so the "
            "push was given up{}",
            shown, statusWords(early.status),
            early.status == 413 ? ": the server takes no push as large as this one; whoever keeps it may raise its "
                                  "limit on the size of a request"
                                : "");
    return fmt::format(
        "git: the remote {} closed the connection before it had taken the whole push, so the push was given up; "
        "publish again, and should it happen again, the server, or something between, cuts pushes short",
        shown);
}

void Transfer::useHttpSettings(git_proxy_options& proxy) {
    m_http = HttpSettings::of(m_repo, git_remote_name(m_remote.get()), m_address);
    for (const std::string& trusted : {m_http.caFile, m_http.caFolder})
        if (!trusted.empty() && !std::filesystem::exists(trusted))
            throw std::runtime_error(fmt::format(
                "git: {} does not exist, which git's configuration names as the certificates to trust over https "
                "(http.sslCAInfo, http.sslCAPath, GIT_SSL_CAINFO or GIT_SSL_CAPATH)",
                trusted));
    if (!m_http.caFile.empty() || !m_http.caFolder.empty()) trustBesideTheSystems(m_http.caFile, m_http.caFolder);
    if (m_http.proxy.empty()) return;
    const std::string scheme = engine::toLower(m_http.proxy.substr(0, m_http.proxy.find("://")));
    if (scheme != "http")
        throw std::runtime_error(fmt::format(
            "git: the proxy {} that {} names is spoken to over {}, which this tool does not speak: name an http proxy "
            "there for the remote {}",
            engine::withoutAccounts(m_http.proxy), m_http.proxyNamedBy, scheme, engine::withoutAccounts(m_given)));
    proxy.type = GIT_PROXY_SPECIFIED;
    proxy.url = m_http.proxy.c_str();
}

template <class Options>
void Transfer::prepare(Options& options, const char* address, const std::string& given) {
    m_address = address ? address : "";
    m_given = given;
    // After a redirect to another host, libgit2 would still ask in the name of the first address. It follows one to
    // another port of the same host all the same, which the timed sockets refuse.
    options.follow_redirects = GIT_REMOTE_REDIRECT_NONE;
    useHttpSettings(options.proxy_opts);
    options.callbacks.payload = this;
    options.callbacks.credentials = &giveAccount;
    options.callbacks.sideband_progress = [](const char* text, int length, void* self) {
        static_cast<Transfer*>(self)->m_answer.said.append(text, length);
        return 0;
    };
    options.callbacks.push_update_reference = [](const char*, const char* refusal, void* self) {
        if (refusal) static_cast<Transfer*>(self)->m_answer.refusal = refusal;
        return 0;
    };
}

int Transfer::giveAccount(git_credential** account, const char* address, const char*, unsigned, void* self) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    if (!Funcs::Git::mayAskForAccount(transfer.m_address, address)) {
        git_error_set_str(GIT_ERROR_NET, fmt::format("a host other than that of the remote {} asked for the account",
                                                     transfer.shownRemote())
                                             .c_str());
        return GIT_EAUTH;
    }
    // Asked again, the remote has turned the account down; offering it once more could get it locked.
    if (transfer.m_accountOffered) {
        git_error_set_str(GIT_ERROR_NET, fmt::format("the remote {} refused the account \"{}\" and its password",
                                                     transfer.shownRemote(), DefineConst::Git::accessUser)
                                             .c_str());
        return GIT_EAUTH;
    }
    transfer.m_accountOffered = true;
    if (DefineConst::Git::accessPw.empty() && !wordsWithoutPassword.empty())
        std::cerr << std::exchange(wordsWithoutPassword, {}) << '\n';
    return git_credential_userpass_plaintext_new(account, DefineConst::Git::accessUser.c_str(),
                                                 DefineConst::Git::accessPw.c_str());
}

void Funcs::Git::sayWithoutPassword(std::string words) { wordsWithoutPassword = std::move(words); }

std::string Transfer::proxyRefusal(std::string_view step) const {
    const std::optional<engine::Url> proxy = engine::Url::parse(m_http.proxy);
    const std::string shown = engine::withoutAccounts(m_http.proxy), remote = engine::withoutAccounts(m_given);
    if (!proxy || proxy->user.empty())
        return fmt::format(
            "git: the proxy {} asked for an account, and its address in {} names none (such as "
            "http://USER:PASSWORD@host:port), so the {} with the remote {} was given up",
            shown, m_http.proxyNamedBy, step, remote);
    return fmt::format(
        "git: the proxy {} refused the account \"{}\" that {} names, so the {} with the remote {} was "
        "given up",
        shown, engine::urlDecode(proxy->user), m_http.proxyNamedBy, step, remote);
}

}  // namespace WorkbookToJson::help
