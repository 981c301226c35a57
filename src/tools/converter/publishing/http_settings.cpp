#include "tools/converter/publishing/http_settings.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "tools/converter/publishing/git.h"

namespace WorkbookToJson::help {
namespace {

/// How well a key of git's configuration fits the address, as git weighs it: a longer host named fits better (one
/// without a "*" than one with), then a longer path, then a user named, then a file read later (the working copy's
/// after the user's), then a key further down its file.
struct Fit {
    int hostLength = -1, pathLength = -1, user = 0, level = 0, order = 0;
    auto operator<=>(const Fit&) const = default;
};

struct Setting {
    std::string value, name;
    Fit fit;
};

std::string portOf(const engine::Url& url) {
    if (!url.port.empty()) return url.port;
    return url.scheme == "https" ? "443" : "80";
}

std::string withoutBrackets(std::string host) {
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    return engine::toLower(host);
}

/// What a "*" of a pattern's host is read as, since an address may hold none there.
constexpr std::string_view AnyPart = "any-part-of-the-name";

/// A "*" of the pattern stands for one part of the host's name.
bool hostMatches(std::string_view pattern, std::string_view host) {
    const auto patternParts = engine::split(engine::toLower(pattern), '.'), hostParts = engine::split(host, '.');
    if (patternParts.size() != hostParts.size()) return false;
    for (size_t part = 0; part < hostParts.size(); ++part)
        if (patternParts[part] != AnyPart && patternParts[part] != hostParts[part]) return false;
    return true;
}

/// The pattern as an address, with each "*" of its host as `AnyPart`.
std::optional<engine::Url> patternAddress(std::string pattern) {
    const size_t hostBegins = pattern.find("://");
    if (hostBegins == std::string::npos) return std::nullopt;
    for (size_t star = hostBegins; (star = pattern.find('*', star)) < pattern.find('/', hostBegins + 3);)
        pattern.replace(star, 1, AnyPart);
    return engine::Url::parse(pattern);
}

/// Of the `<url>` of a key `http.<url>.*`: none when it does not cover the address.
std::optional<Fit> fitOf(const std::string& pattern, const engine::Url& address) {
    const std::optional<engine::Url> given = patternAddress(pattern);
    if (!given || given->scheme != address.scheme || !hostMatches(given->host, withoutBrackets(address.host)) ||
        portOf(*given) != portOf(address) || (!given->user.empty() && given->user != address.user))
        return std::nullopt;
    std::string path = given->path;
    while (path.ends_with('/')) path.pop_back();
    if (!address.path.starts_with(path) || (address.path.size() > path.size() && address.path[path.size()] != '/'))
        return std::nullopt;
    const auto stars = std::ranges::count(engine::split(given->host, '.'), std::string(AnyPart));
    const auto hostLength = given->host.size() - static_cast<size_t>(stars) * (AnyPart.size() - 1);
    return Fit{static_cast<int>(hostLength), static_cast<int>(path.size()), given->user.empty() ? 0 : 1};
}

struct Reading {
    const engine::Url& address;
    std::map<std::string, Setting> best;
    int order = 0;
};

int takeSetting(const git_config_entry* entry, void* payload) {
    Reading& reading = *static_cast<Reading*>(payload);
    const std::string name = entry->name;
    const size_t last = name.rfind('.');
    std::optional<Fit> fit = Fit{};
    if (last > 4) fit = fitOf(name.substr(5, last - 5), reading.address);
    if (!fit) return 0;
    fit->level = entry->level;
    fit->order = ++reading.order;
    const std::string variable = name.substr(last + 1);
    const auto found = reading.best.find(variable);
    if (found == reading.best.end() || found->second.fit < *fit)
        reading.best[variable] = {entry->value ? entry->value : "", name, *fit};
    return 0;
}

/// The first of the variables that is set, with its name.
std::optional<Setting> fromEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (const char* value = std::getenv(name)) return Setting{value, name};
    return std::nullopt;
}

/// As curl reads an entry of `no_proxy` for a host given by an IPv4 address: that address, or a range of them
/// ("10.0.0.0/8"); an entry that is no such address meets none.
bool withinRange(const std::string& host, std::string_view entry) {
    const size_t slash = entry.find('/');
    const std::string network(entry.substr(0, slash));
    in_addr wanted{}, given{};
    if (inet_pton(AF_INET, network.c_str(), &wanted) != 1 || inet_pton(AF_INET, host.c_str(), &given) != 1)
        return false;
    int bits = 0;
    if (slash != std::string_view::npos) {
        const std::string_view count = entry.substr(slash + 1);
        std::from_chars(count.data(), count.data() + count.size(), bits);
    }
    if (bits < 0 || bits > 32) return false;
    const std::uint32_t mask = bits == 0 || bits == 32 ? 0xffffffffu : ~(0xffffffffu >> bits);
    return (ntohl(wanted.s_addr) & mask) == (ntohl(given.s_addr) & mask);
}

/// As curl reads an entry of `no_proxy` for a host given by its name: that name or a domain above it, a dot before
/// or after either aside ("example.org" and ".example.org" meet "www.example.org", not "myexample.org").
bool withinDomain(std::string_view host, std::string_view entry) {
    if (host.ends_with('.')) host.remove_suffix(1);
    if (entry.ends_with('.')) entry.remove_suffix(1);
    if (entry.starts_with('.')) entry.remove_prefix(1);
    if (entry.empty() || entry.size() > host.size()) return false;
    return host.ends_with(entry) && (entry.size() == host.size() || host[host.size() - entry.size() - 1] == '.');
}

/// As git has curl read `no_proxy`: entries between commas, blanks or tabs; "*" alone for every host. An IPv6 address
/// is read as a name, as curl 7.88 reads it: met by the same text alone.
bool bypassesProxy(const std::string& host) {
    const std::optional<Setting> list = fromEnvironment({"no_proxy", "NO_PROXY"});
    if (!list) return false;
    if (list->value == "*") return true;
    in_addr address{};
    const bool numeric = inet_pton(AF_INET, host.c_str(), &address) == 1;
    std::string entries = engine::toLower(list->value);
    std::ranges::replace_if(entries, [](char c) { return c == ' ' || c == '\t'; }, ',');
    for (const std::string& entry : engine::split(entries, ','))
        if (!entry.empty() && (numeric ? withinRange(host, entry) : withinDomain(host, entry))) return true;
    return false;
}

std::optional<Setting> proxyOf(git_repository* repo, const std::string& remoteName, Reading& reading) {
    const std::string remoteKey = "remote." + remoteName + ".proxy";
    if (auto value = git::tryReadText(git_config_get_string_buf, git::configOf(repo).get(), remoteKey.c_str()))
        return Setting{*value, remoteKey};
    if (const auto found = reading.best.find("proxy"); found != reading.best.end()) return found->second;
    if (auto named = reading.address.scheme == "https" ? fromEnvironment({"https_proxy", "HTTPS_PROXY"})
                                                       : fromEnvironment({"http_proxy"}))
        return named;
    return fromEnvironment({"all_proxy", "ALL_PROXY"});
}

/// A path of the configuration as git reads it: "~/" in the home folder, a relative one from the working copy.
std::string pathOf(git_repository* repo, const std::string& given) {
    if (given.empty()) return {};
    git_buf expanded{};
    git::check(git_config_parse_path(&expanded, given.c_str()));
    const std::filesystem::path path(std::string(expanded.ptr, expanded.size));
    git_buf_dispose(&expanded);
    return path.is_relative() ? (std::filesystem::path(git::workingCopyOf(repo)) / path).string() : path.string();
}

std::string pathSetting(git_repository* repo, const Reading& reading, const char* variable, const char* overridden) {
    if (const std::optional<Setting> named = fromEnvironment({overridden})) return pathOf(repo, named->value);
    const auto found = reading.best.find(variable);
    return found == reading.best.end() ? "" : pathOf(repo, found->second.value);
}

std::string noVerifyOf(const Reading& reading) {
    if (fromEnvironment({"GIT_SSL_NO_VERIFY"})) return "GIT_SSL_NO_VERIFY";
    const auto found = reading.best.find("sslverify");
    int verify = 1;
    if (found == reading.best.end() || git_config_parse_bool(&verify, found->second.value.c_str()) < 0 || verify)
        return {};
    return found->second.name;
}

/// As curl reads a proxy's address, which git hands it: http where no scheme is named, and port 1080 where none is.
std::string proxyAddressOf(const std::string& given) {
    std::string address = given.find("://") == std::string::npos ? "http://" + given : given;
    const std::optional<engine::Url> url = engine::Url::parse(address);
    if (!url || !url->port.empty()) return address;
    const std::string account =
        url->user.empty() ? "" : url->user + (url->password.empty() ? "" : ":" + url->password) + "@";
    return fmt::format("{}://{}{}:1080", url->scheme, account, url->host);
}

}  // namespace

HttpSettings HttpSettings::of(git_repository* repo, const std::string& remoteName, const std::string& address) {
    const std::optional<engine::Url> url = engine::Url::parse(address);
    if (!url || !engine::isWebAddress(address)) return {};
    Reading reading{*url};
    git::check(git_config_foreach_match(git::configOf(repo).get(), "^http\\.", takeSetting, &reading));
    HttpSettings settings;
    if (const std::optional<Setting> proxy = proxyOf(repo, remoteName, reading);
        proxy && !proxy->value.empty() && !bypassesProxy(withoutBrackets(url->host))) {
        settings.proxy = proxyAddressOf(proxy->value);
        settings.proxyNamedBy = proxy->name;
    }
    if (url->scheme != "https") return settings;
    settings.caFile = pathSetting(repo, reading, "sslcainfo", "GIT_SSL_CAINFO");
    settings.caFolder = pathSetting(repo, reading, "sslcapath", "GIT_SSL_CAPATH");
    settings.noVerifyNamedBy = noVerifyOf(reading);
    return settings;
}

}  // namespace WorkbookToJson::help
