/*
 * Creates an account: it checks the nickname, fills in the basic fields and opens the account in
 * the call, then adds the character, board, goods and mail. The order matters, since the later
 * steps work on the account that the call holds. A refusal on the way ends the whole creation.
 */
#include "devserver/new_account.h"

#include <boost/locale/utf.hpp>

#include "devserver/goods.h"
#include "devserver/routes.h"

namespace devserver {
namespace {

constexpr int maxNicknameLength = 16;
constexpr int bagParameter = 30;
constexpr int spareBoardType = 2;

bool isNicknameCharacter(char32_t c) {
    // The ASCII test comes first because std::isalnum is undefined for values beyond an unsigned
    // char.
    return (c < 0x80 && std::isalnum(int(c))) || (c >= 0x3040 && c <= 0x30FC) || (c >= 0x4E00 && c <= 0x9FFF);
}

/// The id is all that a request shows of its sender, so it never comes from the seeded generator.
std::string newUserId() {
    std::random_device source;
    // Each draw is padded to eight hex digits, so a small number does not shorten the id.
    return fmt::format("{:08x}{:08x}", source(), source());
}

void giveStartingCharacter(Call& call, int characterId) {
    require(Master::isHero(characterId), "An account cannot start with character {}", characterId);
    addCharacter(call, characterId);
    Account& account = call.account();
    account.pveTeam = account.pvpTeam = {characterId};
    account.info.active_profile_icon = characterId;
    account.info.profile_picture_icon_list = {{characterId, true}};

    // Picks the spirit that shares the hero's base key, the lowest rarity first and then the
    // lowest id. A hero without one starts alone.
    auto spirit = call.master.find(
        "select character_id from character where character_id between 20001 and 29999 and character_base_key = "
        "(select character_base_key from character where character_id = ?) order by character_rarity, character_id",
        {characterId});
    if (spirit) addCharacter(call, spirit->id("character_id"));
}

}  // namespace

void checkNickname(std::string_view nickname) {
    int length = 0;
    for (auto next = nickname.begin(); next != nickname.end(); ++length) {
        // decode() moves next past a whole code point, so three kana in nine bytes count as 3.
        // Broken UTF-8 yields a marker value outside the permitted ranges and is refused too.
        char32_t c = boost::locale::utf::utf_traits<char>::decode(next, nickname.end());
        require(isNicknameCharacter(c), "A nickname holds only letters, digits, kana and kanji");
    }
    require(length >= 1 && length <= maxNicknameLength, "A nickname has 1 to {} characters", maxNicknameLength);
}

void createAccount(Call& call, const std::string& nickname, int characterId) {
    checkNickname(nickname);
    Account account;
    account.info.user_id = newUserId();
    account.info.nickname = nickname;
    account.info.bag_length = int(call.master.parameter(bagParameter, 1));
    account.createdAt = call.now;
    // The local account is moved from here on; later code must go through call.account().
    call.open(std::move(account));
    call.account().lastSeen = call.now;

    giveStartingCharacter(call, characterId);
    addBoard(call, spareBoardType);
    for (const Row& row : call.master.rows("select * from starting_goods")) grant(call, {row.id("id"), row["count"]});
    for (const Row& row : call.master.rows("select * from welcome_mail order by post_string_id desc")) {
        sendMail(call, row.id("post_string_id"), parseGoods(row.text("goods")));
    }
    // Hooks run last, so they find the starting character, goods and mail in place.
    for (const Hook& hook : Routes::all().newAccountHooks) hook(call);
}

}  // namespace devserver
