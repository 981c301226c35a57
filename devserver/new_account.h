#pragma once

#include "devserver/call.h"

namespace devserver {

/// Refuses a nickname that is empty, too long, or holds anything but ASCII letters, digits, kana and kanji.
void checkNickname(std::string_view nickname);

/// Makes an account with its starting character, goods and mail, and opens it in the call.
void createAccount(Call& call, const std::string& nickname, int characterId);

}  // namespace devserver
