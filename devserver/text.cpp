/*
 * Parses, splits, escapes and formats short texts without keeping any state. The pieces from
 * split() are views into the given text, which must outlive them.
 */
#include "devserver/text.h"

#include <fmt/chrono.h>

#include <cctype>
#include <charconv>

#include "devserver/refusal.h"

namespace devserver {
namespace {

template <class T>
std::optional<T> parseWhole(std::string_view text, int base) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Stopping early is a failure too: "12a", "+5", an empty text and an overflow all give
    // nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int64_t> parseInteger(std::string_view text) { return parseWhole<int64_t>(text, 10); }

// Each character of `separators` divides, and empty pieces are dropped: "a&&b&" split at "&" gives
// a and b.
std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Works byte by byte: a space becomes %20, and a letter of two UTF-8 bytes becomes two escapes.
std::string percentEncode(std::string_view text) {
    std::string encoded;
    for (unsigned char c : text) {
        bool plain = std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
        encoded += plain ? std::string(1, char(c)) : fmt::format("%{:02X}", c);
    }
    return encoded;
}

std::string percentDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        auto byte = i + 2 < text.size() ? parseWhole<uint8_t>(text.substr(i + 1, 2), 16) : std::nullopt;
        // A zero byte is refused as well, since it would end a path early in C calls.
        if (!byte || *byte == 0) refuse(Code::Malformed, "The address holds a broken percent escape");
        decoded += char(*byte);
        // Skips the two digits. The result is not decoded again, so "%2541" gives "%41".
        i += 2;
    }
    return decoded;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for most negative values, which a plain char may hold.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The time is shown in UTC: 86399 gives "1970-01-01 23:59:59".
std::string dateText(int64_t time) { return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(std::time_t(time))); }

}  // namespace devserver
