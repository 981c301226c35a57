/*
 * Changes the nickname and lists, unlocks and equips profile icons. Each icon handler goes through
 * icons(), which first adds the missing entries to the list kept in the account's info, so an icon
 * can be unlocked or worn without having been listed before.
 */
#include "devserver/api.h"
#include "devserver/new_account.h"

namespace devserver {
namespace {

constexpr int iconPriceParameter = 1600, nicknamePriceParameter = 1602;
constexpr int lowestGrade = 200, highestPricedGrade = 204;

json::object changeNickname(Call& call) {
    std::string nickname = call.text("nickname");
    // Both checks come before the charge, so a refused name costs nothing.
    checkNickname(nickname);
    require(nickname != call.info().nickname, "That is the nickname already");
    charge(call, call.master.price(nicknamePriceParameter, 1));
    call.info().nickname = nickname;
    return answer(call, with::Info);
}

/// The lowest and the highest rank have none.
std::optional<Good> iconPrice(const Master& master, int characterId) {
    int grade = master.character(characterId).id("character_rarity");
    // Grades 201 to 204 have a price, looked up with 2, 4, 6 or 8: grade 203 gives 2 * (203 - 200)
    // = 6.
    if (grade <= lowestGrade || grade > highestPricedGrade) return std::nullopt;
    return master.price(iconPriceParameter, 2 * (grade - lowestGrade));
}

/// Every character and spirit that the account has owned is on offer; one without a price comes unlocked.
std::vector<ProfileIcon>& icons(Call& call) {
    std::vector<ProfileIcon>& offered = call.info().profile_picture_icon_list;
    for (const Character& owned : call.account().characters) {
        // An entry that exists is left alone, which keeps an icon unlocked once it was paid for.
        if (std::ranges::count(offered, owned.id, &ProfileIcon::id) > 0) continue;
        offered.push_back({owned.id, !iconPrice(call.master, owned.id)});
    }
    return offered;
}

ProfileIcon& namedIcon(Call& call) {
    std::vector<ProfileIcon>& offered = icons(call);
    // The result refers into the stored list, so a change to it lasts; a later call of icons() may
    // add entries and invalidate it.
    auto icon = std::ranges::find(offered, call.number("character_id"), &ProfileIcon::id);
    if (icon == offered.end()) refuse(Code::NotFound, "There is no such icon");
    return *icon;
}

json::object listIcons(Call& call) {
    icons(call);
    return answer(call, with::Info);
}

json::object unlockIcon(Call& call) {
    ProfileIcon& icon = namedIcon(call);
    require(!icon.open, "The icon is already unlocked");
    // An icon that icons() adds without a price is already open, so the check above turns it away
    // before value() could throw.
    charge(call, iconPrice(call.master, icon.id).value());
    icon.open = true;
    return answer(call, with::Info);
}

json::object wearIcon(Call& call) {
    const ProfileIcon& icon = namedIcon(call);
    require(icon.open, "The icon is locked");
    call.info().active_profile_icon = icon.id;
    return answer(call, with::Info);
}

const Routes routes{
    post("/auth/changeNickname", {{"nickname", Text}}, changeNickname),
    get("/auth/iconlist", {}, listIcons),
    post("/auth/iconopen", {{"character_id", Int}}, unlockIcon),
    post("/auth/iconEquip", {{"character_id", Int}}, wearIcon),
};

}  // namespace
}  // namespace devserver
