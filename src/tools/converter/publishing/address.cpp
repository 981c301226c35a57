/*
 * Reads the text of a remote's address to tell a local folder, an ssh host, or the scheme, host
 * and port that make up its origin. isSsh relies on folderOf to tell "host:path" from a relative
 * folder, and mayAskForAccount compares what originOf makes of two addresses.
 */
#include "tools/converter/publishing/address.h"

#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "tools/converter/funcs.h"

namespace WorkbookToJson::help {
namespace {

/// "https://git.example.org:443" of "https://me@GIT.example.org/tables.git"; "ssh://host:22" of "user@host:path".
std::string originOf(std::string_view address) {
    const size_t schemeEnd = address.find("://");
    const bool scpLike = schemeEnd == std::string_view::npos;
    const std::string scheme = scpLike ? "ssh" : engine::toLower(address.substr(0, schemeEnd));
    if (!scpLike) address.remove_prefix(schemeEnd + 3);
    address = address.substr(0, address.find_first_of("/?#"));
    // Without an '@', rfind gives npos and adding 1 wraps to 0, so nothing is removed.
    address.remove_prefix(address.rfind('@') + 1);
    // A bracketed IPv6 host has colons of its own: in "[::1]:8080" the search starts at the ']'
    // and finds the port's colon.
    const size_t colon = address.find(':', address.starts_with('[') ? address.find(']') : 0);
    const std::string_view host = address.substr(0, colon);
    std::string port = scpLike || colon == std::string_view::npos ? "" : std::string(address.substr(colon + 1));
    if (port.empty()) port = scheme == "https" ? "443" : scheme == "http" ? "80" : scheme == "git" ? "9418" : "22";
    if (host.empty()) return {};
    return fmt::format("{}://{}:{}", scheme, engine::toLower(host), port);
}

}  // namespace

std::optional<std::filesystem::path> address::folderOf(std::string_view address, const std::filesystem::path& top) {
    if (address.starts_with("file://")) {
        address.remove_prefix(7);
        if (address.starts_with("localhost/")) address.remove_prefix(9);
        return std::filesystem::path(engine::urlDecode(address));
    }
    // A colon before the first slash means "host:path"; "./a:b" stays a folder, and so does
    // "tables", where both searches give npos.
    if (address.empty() || address.find("://") != address.npos || address.find(':') < address.find('/'))
        return std::nullopt;
    return top / address;
}

bool address::isSsh(std::string_view address) {
    const std::string lower = engine::toLower(address);
    for (const char* scheme : {"ssh://", "git+ssh://", "ssh+git://"})
        if (lower.starts_with(scheme)) return true;
    return !address.empty() && address.find("://") == std::string_view::npos && !folderOf(address, {});
}

bool Funcs::Git::mayAskForAccount(std::string_view remoteAddress, std::string_view askingAddress) {
    const std::string origin = originOf(remoteAddress);
    // Two addresses without a host both give an empty origin, which must not count as a match.
    return !origin.empty() && origin == originOf(askingAddress);
}

}  // namespace WorkbookToJson::help
