#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

/// The number that makes up the whole text.
std::optional<int64_t> parseInteger(std::string_view text);
/// Empty pieces are dropped.
std::vector<std::string_view> split(std::string_view text, std::string_view separators);
std::string percentEncode(std::string_view text);
/// Refuses a broken escape.
std::string percentDecode(std::string_view text);
std::string lowerCase(std::string_view text);
/// "2031-04-05 17:30:00", in UTC.
std::string dateText(int64_t time);

}  // namespace devserver
