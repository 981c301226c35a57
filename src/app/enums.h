#pragma once

#include <boost/describe/enum.hpp>

#include <array>
#include <string>

namespace qel {

namespace Enum {

BOOST_DEFINE_ENUM_CLASS(GameState, NONE, RUN, PAUSE, EROOR)
BOOST_DEFINE_ENUM_CLASS(AppBuildEnv, DEV, ALPHA, RELEASE)
BOOST_DEFINE_ENUM_CLASS(SceneType, LOADING, GAMEMAIN, BATTLE, INGAME, TEAM, INVEN, PVP, GACHA, CHAT)
BOOST_DEFINE_ENUM_CLASS(Language, KO, JP, EN, CH)
/// ORIGIN is a character, SPIRIT a spirit card.
BOOST_DEFINE_ENUM_CLASS(UnitType, ORIGIN, SPIRIT)
BOOST_DEFINE_ENUM_CLASS(BattleType, NORMAL, BOSS, BATTLE)
BOOST_DEFINE_ENUM_CLASS(GameEndReason, InProgress, StageSuccess, TimeOver, NoMoreLife, MissionFail, DefenceFail)
BOOST_DEFINE_ENUM_CLASS(BundleFromWhere, INBUILD, OUTBUILD)

}  // namespace Enum

/// The texts attached to the members of an enumeration, in value order.
template <class E>
struct StringValueAttribute {
    static constexpr std::array<const char*, 0> StringValue{};
};

/// The names of the scenes' layouts.
template <>
struct StringValueAttribute<Enum::SceneType> {
    static constexpr std::array StringValue{"loading", "gamemain", "battle", "ingame", "team",
                                            "inven",   "pvp",      "gacha",  "chat"};
};

/// The language columns of the master database's text tables.
template <>
struct StringValueAttribute<Enum::Language> {
    static constexpr std::array StringValue{"Kor", "Japanese", "English", "Chinese"};
};

namespace Extension {
inline namespace AttributeEx {

/// Empty for a member that carries no text.
template <class E>
std::string GetEnumStringValue(E value) {
    const auto& texts = StringValueAttribute<E>::StringValue;
    const auto index = static_cast<size_t>(value);
    return index < texts.size() ? texts[index] : "";
}

}  // namespace AttributeEx
}  // namespace Extension

}  // namespace qel
