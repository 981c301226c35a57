#pragma once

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

}  // namespace engine
