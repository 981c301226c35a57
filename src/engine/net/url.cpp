/*
 * Splits, resolves, checks and escapes addresses on top of libcurl. UrlParser owns one curl URL
 * handle; Url::parse copies the parts out of it, and isWebAddress and mayRedirect judge by those
 * parts. resolveUrl cleans a link by hand, answers some cases itself, and only then sets base and
 * link on one handle, in that order.
 */
#include "engine/net/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <ranges>

#include "engine/core/strings.h"

namespace engine {
namespace {

using CurlText = std::unique_ptr<char, void (*)(void*)>;

class UrlParser {
public:
    /// A relative address is resolved against the one set before.
    bool set(const std::string& text) {
        // curl reads up to the first zero byte, so text holding one is refused rather than cut
        // short.
        return text.find('\0') == text.npos &&
               curl_url_set(m_url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    }
    std::string get(CURLUPart part) const {
        char* text = nullptr;
        // A part that the address lacks leaves the pointer null and reads as empty.
        curl_url_get(m_url.get(), part, &text, 0);
        return text ? CurlText(text, curl_free).get() : "";
    }

private:
    std::unique_ptr<CURLU, void (*)(CURLU*)> m_url{curl_url(), curl_url_cleanup};
};

}  // namespace

std::optional<Url> Url::parse(const std::string& text) {
    UrlParser url;
    if (!url.set(text)) return std::nullopt;
    return Url{toLower(url.get(CURLUPART_SCHEME)),
               url.get(CURLUPART_HOST),
               url.get(CURLUPART_PORT),
               url.get(CURLUPART_PATH),
               url.get(CURLUPART_QUERY),
               url.get(CURLUPART_USER),
               url.get(CURLUPART_PASSWORD)};
}

bool isWebAddress(const std::string& text) {
    const auto url = Url::parse(text);
    return url && (url->scheme == "http" || url->scheme == "https");
}

bool mayRedirect(const std::string& from, const std::string& to) {
    const auto source = Url::parse(from), target = Url::parse(to);
    // The check of `to` comes first, since `target` may be read only if it parsed.
    return isWebAddress(to) && !(source && source->scheme == "https" && target->scheme != "https");
}

std::string resolveUrl(const std::string& base, const std::string& written) {
    // As a browser takes an address: without spaces and controls around it, breaks and tabs inside, spaces encoded.
    std::string link;
    for (const char letter : written) {
        if (letter != '\t' && letter != '\n' && letter != '\r') link += letter;
    }
    // Without the cast, UTF-8 bytes could be negative and pass for controls.
    const auto isOutside = [](char letter) { return (unsigned char)letter <= ' '; };
    link.erase(link.begin(), std::ranges::find_if_not(link, isOutside));
    link.erase(std::ranges::find_if_not(link | std::views::reverse, isOutside).base(), link.end());
    link = replaceAll(link, " ", "%20");
    // The library would take "mailto:x" for a relative path, and a bare fragment for a new file name.
    const size_t mark = link.find_first_of(":/?#");
    // In "a/b:c" the slash comes first, so it stays a relative path.
    if (mark != link.npos && link[mark] == ':') return link;
    if (link.empty() || link[0] == '#') return base.substr(0, base.find('#')) + link;
    UrlParser url;
    return url.set(base) && url.set(link) ? url.get(CURLUPART_URL) : "";
}

std::string loggableAddress(std::string_view address) {
    return std::string(address.substr(0, address.find_first_of("?#")));
}

std::string urlEncode(std::string_view text) {
    // For a length of 0 curl would measure the text itself, and a view need not end in a zero.
    if (text.empty()) return {};
    return CurlText(curl_easy_escape(nullptr, text.data(), int(text.size())), curl_free).get();
}

std::string urlDecode(std::string_view text) {
    if (text.empty()) return {};
    int length = 0;
    const CurlText decoded(curl_easy_unescape(nullptr, text.data(), int(text.size()), &length), curl_free);
    return {decoded.get(), size_t(length)};
}

}  // namespace engine
