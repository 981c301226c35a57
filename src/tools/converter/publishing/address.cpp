#include "tools/converter/publishing/address.h"

#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "tools/converter/funcs.h"

namespace WorkbookToJson::help {
namespace {

/// Of "scheme://user@host:port/path" and of "user@host:path".
std::string hostOf(std::string_view address) {
    if (const size_t scheme = address.find("://"); scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
    address = address.substr(0, address.find_first_of("/?#"));
    address.remove_prefix(address.rfind('@') + 1);
    return engine::toLower(address.substr(0, address.find(':', address.starts_with('[') ? address.find(']') : 0)));
}

}  // namespace

std::optional<std::filesystem::path> address::folderOf(std::string_view address, const std::filesystem::path& top) {
    if (address.starts_with("file://")) {
        address.remove_prefix(7);
        if (address.starts_with("localhost/")) address.remove_prefix(9);
        return std::filesystem::path(engine::urlDecode(address));
    }
    if (address.empty() || address.find("://") != address.npos || address.find(':') < address.find('/'))
        return std::nullopt;
    return top / address;
}

std::string address::withoutAccounts(std::string_view text) {
    std::string shown;
    for (size_t scheme; (scheme = text.find("://")) != std::string_view::npos;) {
        shown.append(text.substr(0, scheme + 3));
        text.remove_prefix(scheme + 3);
        // A password may hold an '@' of its own; the host follows the last.
        const std::string_view authority = text.substr(0, text.find_first_of("/?#\\ \t\r\n'\""));
        if (const size_t at = authority.rfind('@'); at != std::string_view::npos) text.remove_prefix(at + 1);
    }
    shown.append(text);
    return shown;
}

bool Funcs::Git::mayAskForAccount(std::string_view remoteAddress, std::string_view askingAddress) {
    const std::string host = hostOf(remoteAddress);
    return !host.empty() && host == hostOf(askingAddress);
}

}  // namespace WorkbookToJson::help
