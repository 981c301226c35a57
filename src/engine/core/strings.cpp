#include "engine/core/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

namespace engine {
namespace {

char lower(char letter) { return letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : letter; }
char upper(char letter) { return letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter; }

std::string mapped(std::string_view text, char (*change)(char)) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), change);
    return result;
}

/// How an address's "//" may stand in a text: as written, with JSON's escaped slashes (each slash of the two as it
/// is, escaped or by its code), or percent-encoded, as an address carried in a query is. Letters in any case.
enum class Form { Plain, Escaped, Encoded };
constexpr std::string_view JsonSlashes[]{"/", "\\/", "\\u002f"};

bool startsWithIgnoringCase(std::string_view text, size_t at, std::string_view prefix) {
    return at <= text.size() && equalsIgnoringCase(text.substr(at, prefix.size()), prefix);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

constexpr size_t JsonCodeSize = 6;

/// The letter that a JSON text writes at `at` by its code ("\u0040"), where it writes one of the first 128 there.
std::optional<char> jsonCode(std::string_view text, size_t at) {
    if (!startsWithIgnoringCase(text, at, "\\u00") || at + JsonCodeSize > text.size()) return std::nullopt;
    unsigned value = 0;
    const std::string_view digits = text.substr(at + 4, 2);
    if (std::from_chars(digits.data(), digits.data() + 2, value, 16).ptr != digits.data() + 2 || value >= 0x80) {
        return std::nullopt;
    }
    return char(value);
}

/// Where the host and its account end: at what neither may hold unescaped, or, in an encoded address, at the code of
/// a "/", "?" or "#".
size_t authorityEnd(std::string_view text, size_t start, Form form) {
    for (size_t at = start; at < text.size(); ++at) {
        unsigned char each = text[at];
        // A JSON text may write any letter by its code, "\u0040" for the account's "@" too.
        const std::optional<char> coded = jsonCode(text, at);
        if (coded) each = *coded;
        if (each <= ' ' || std::string_view("/?#\\\"<>`{}|^").find(char(each)) != std::string_view::npos) return at;
        if (coded) at += JsonCodeSize - 1;
        if (form != Form::Encoded) continue;
        for (const std::string_view code : {"%2f", "%3f", "%23"}) {
            if (startsWithIgnoringCase(text, at, code)) return at;
        }
    }
    return text.size();
}

/// Where the account ends within the authority: after its last "@", which an encoded address may write as "%40".
size_t accountEnd(std::string_view authority, Form form) {
    size_t end = authority.rfind('@');
    end = end == authority.npos ? 0 : end + 1;
    for (size_t at = authority.size(); at-- > end;) {
        if (jsonCode(authority, at) == '@') return at + JsonCodeSize;
        if (form == Form::Encoded && startsWithIgnoringCase(authority, at, "%40")) return at + 3;
    }
    return end;
}

/// Whether the mark at `slashes` begins a host: after a scheme's ":" (in the mark's own form), or as an address
/// without one ("//host/path") at the start of the text, after a space, or in quotes or brackets; inside a path it
/// does not.
bool beginsHost(std::string_view text, size_t slashes) {
    if (slashes == 0) return true;
    const std::string_view before = text.substr(0, slashes);
    if (endsWithIgnoringCase(before, "%3a") || endsWithIgnoringCase(before, "\\u003a")) return true;
    const unsigned char last = before.back();
    return last == ':' || last <= ' ' || std::string_view("\"'(<[{").find(char(last)) != std::string_view::npos;
}

/// The next mark of a host at or after `from`, with its length and form; `npos` when there is none.
std::tuple<size_t, size_t, Form> nextHostMark(std::string_view text, size_t from) {
    for (size_t at = from; at < text.size(); ++at) {
        if (startsWithIgnoringCase(text, at, "%2f%2f")) return {at, 6, Form::Encoded};
        for (const std::string_view first : JsonSlashes) {
            if (!startsWithIgnoringCase(text, at, first)) continue;
            for (const std::string_view second : JsonSlashes) {
                if (!startsWithIgnoringCase(text, at + first.size(), second)) continue;
                const Form form = first.size() + second.size() == 2 ? Form::Plain : Form::Escaped;
                return {at, first.size() + second.size(), form};
            }
        }
    }
    return {text.npos, 0, Form::Plain};
}

}  // namespace

std::string_view trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n\f\v";
    text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
    return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

std::string toLower(std::string_view text) { return mapped(text, lower); }
std::string toUpper(std::string_view text) { return mapped(text, upper); }

bool equalsIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, {}, lower, lower);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t end = 0; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string join(std::span<const std::string> pieces, std::string_view separator) {
    return fmt::to_string(fmt::join(pieces, separator));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at = 0; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

std::optional<char32_t> nextCharacter(std::string_view text, std::size_t& offset) {
    constexpr std::array<char32_t, 5> Smallest{0, 0, 0x80, 0x800, 0x10000};
    const auto lead = std::uint8_t(text[offset++]);
    if (lead < 0x80) return lead;
    const int length = std::countl_one(lead);
    if (length < 2 || length > 4) return std::nullopt;
    char32_t character = lead & (0x7F >> length);
    for (int index = 1; index < length; ++index, ++offset) {
        if (offset == text.size() || (text[offset] & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | char32_t(text[offset] & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (surrogate || character > 0x10FFFF || character < Smallest.at(length)) return std::nullopt;
    return character;
}

std::string withoutAccounts(std::string_view text) {
    std::string kept;
    for (size_t from = 0;;) {
        const auto [slashes, length, form] = nextHostMark(text, from);
        if (slashes == text.npos) return kept.append(text.substr(from));
        const size_t start = slashes + length;
        const size_t skipped = beginsHost(text, slashes)
                                   ? accountEnd(text.substr(start, authorityEnd(text, start, form) - start), form)
                                   : 0;
        kept.append(text.substr(from, start - from));
        from = start + skipped;
    }
}

}  // namespace engine
