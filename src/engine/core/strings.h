#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Texts are UTF-8. Case and white space mean those of ASCII.

std::string_view trim(std::string_view text);
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsIgnoringCase(std::string_view left, std::string_view right);
inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

/// Keeps empty pieces, so the result always has one more entry than the text has separators.
std::vector<std::string> split(std::string_view text, char separator);
std::string join(std::span<const std::string> pieces, std::string_view separator);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Reads the character at `offset` and moves past it. Nothing for bytes that are not UTF-8 (a stray or missing
/// continuation, a longer form than needed, a surrogate, past U+10FFFF); `offset` then moves past the bytes that began
/// the sequence, up to the first that does not belong to it.
std::optional<char32_t> nextCharacter(std::string_view text, std::size_t& offset);

/// The text with the account ("user:password@") of every address in it left out, wherever the address stands: after
/// a scheme, or written without one ("//user:pass@host") at the start, after a space or in quotes or brackets. The
/// last "@" ends it, as a password may hold an unescaped one: "http://designer:sesame@host/tables.git" becomes
/// "http://host/tables.git".
std::string withoutAccounts(std::string_view text);

}  // namespace engine
