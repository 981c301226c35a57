#include "engine/core/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace engine {
namespace {

char lower(char letter) { return letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : letter; }
char upper(char letter) { return letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter; }

std::string mapped(std::string_view text, char (*change)(char)) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), change);
    return result;
}

/// Where the host and its account end: at what neither may hold unescaped.
size_t authorityEnd(std::string_view text, size_t start) {
    const auto end = std::find_if(text.begin() + std::ptrdiff_t(start), text.end(), [](unsigned char each) {
        return each <= ' ' || std::string_view("/?#\\\"<>`{}|^").find(char(each)) != std::string_view::npos;
    });
    return size_t(end - text.begin());
}

/// Whether the "//" at `slashes` begins a host: after a scheme, or as an address without one ("//host/path") at the
/// start of the text, after a space, or in quotes or brackets; inside a path it does not.
bool beginsHost(std::string_view text, size_t slashes) {
    if (slashes == 0) return true;
    const unsigned char before = text[slashes - 1];
    return before == ':' || before <= ' ' || std::string_view("\"'(<[{").find(char(before)) != std::string_view::npos;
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
        const size_t slashes = text.find("//", from);
        if (slashes == text.npos) return kept.append(text.substr(from));
        const size_t start = slashes + 2;
        const size_t at =
            beginsHost(text, slashes) ? text.substr(start, authorityEnd(text, start) - start).rfind('@') : text.npos;
        kept.append(text.substr(from, start - from));
        from = at == text.npos ? start : start + at + 1;
    }
}

}  // namespace engine
