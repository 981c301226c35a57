#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The entries of the downloaded word list "japaneseng", without its empty lines; nothing when it is missing.
std::optional<std::vector<std::string>> blockedWords();
bool containsAnyOf(std::string_view text, const std::vector<std::string>& words);

/// A nickname as it is checked and sent.
std::string withoutSpaces(std::string_view typed);

enum class NicknameCheck { Accepted, Refused, NoWordList };
/// Accepts ASCII letters and digits, kana and ideographs that spell no blocked word. Spaces do not count.
NicknameCheck checkNickname(std::string_view typed);
