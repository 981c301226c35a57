#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Url {
    /// Nothing unless the text is an absolute address.
    static std::optional<Url> parse(const std::string& text);

    /// In lower case.
    std::string scheme;
    /// `port` and `query` are empty when the address has none. `path` and `query` stay percent-encoded.
    std::string host, port, path, query;
    /// Percent-encoded, and empty when the address has none.
    std::string user, password;
};

/// Whether the text is an absolute http or https address.
bool isWebAddress(const std::string& text);
/// Whether a redirect from `from` may be followed to `to`: a web address, and never from https down to http, since
/// what was sent over https (a session, a sign-in) must not be sent again in the clear.
bool mayRedirect(const std::string& from, const std::string& to);
/// The address that a link on the page at `base` leads to, read as a browser reads it; empty when it is malformed.
std::string resolveUrl(const std::string& base, const std::string& link);

/// The address as the log shows it: without its query and fragment, which may hold an account's id or a token.
std::string loggableAddress(std::string_view address);

/// Percent-encodes everything but letters, digits and "-._~", as a query value needs.
std::string urlEncode(std::string_view text);
std::string urlDecode(std::string_view text);

}  // namespace engine
