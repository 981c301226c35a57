#pragma once

#include "app/base_data.h"
#include "app/enums.h"
#include "data/spirit.h"
#include "data/unit.h"
#include "net/records.h"

struct UserOptions {
    struct Volume {
        float sndMusicVol = 1;
        float sndFxVol = 1;
        RECORD(Volume, sndMusicVol, sndFxVol)
    };

    struct Language {
        Language();
        qel::Enum::Language lanInGame;
        RECORD(Language, lanInGame)
    };

    Volume volume;
    Language language;
    RECORD(UserOptions, volume, language)
};

/// Counts by item id, both as decimal text.
using CountMap = engine::OrderedMap<std::string, std::string>;

/// The count of an item; 0 when none is held.
int64_t heldCount(const CountMap& counts, int itemId);

/// An account id as a log line may show it: the id alone identifies every request.
std::string maskedId(std::string_view id);

/// The state of the logged-in player.
class UserData : public qel::BaseData {
public:
    using BaseData::BaseData;

    /// The id that every request sends: the linked account's when there is one. Empty before the login.
    std::string GetId() const;
    /// The state of a run before its login, for another login: what the profile stores stays.
    void forgetLogin();

    UserOptions option;
    /// The login answer, kept until the home screen has shown the offline reward.
    std::optional<loginRes> AddRewardRes_;
    engine::Json JsonTree_;
    int m_next_start_sec = 0;

    UnitList m_List_TotalUnit;
    /// The highest rarity step owned of each rarity base key.
    UnitList m_List_BaseUnit;
    std::vector<SpiritBoardPtr> m_List_TotalSpiritBoard;
    std::vector<SpiritCardPtr> m_List_TotalSpirit;
    std::vector<SpiritCardPtr> m_List_BaseSpirit;
    /// The PvE and the PvP line-up in slot order: the very records of `m_List_TotalUnit`.
    UnitList m_List_PlayerUnit;
    UnitList m_List_Battle_PlayUnit;

    std::vector<ItemPtr> m_List_Item;
    engine::OrderedMap<std::string, EquipmentPtr> m_Dic_Equipment;  // by server id
    engine::OrderedMap<int, JewelGroupPtr> m_Dic_Jewel;             // by item id
    CountMap m_Dic_consume_item;
    CountMap m_Dic_character_piece;
    CountMap m_Dic_spirit_piece;
    CountMap m_Dic_equip_piece;
    engine::OrderedMap<std::string, ItemPtr> m_Dic_magic_stone;

    /// The catalogues by rarity base key; their records hold only the id and the keys.
    engine::OrderedMap<int, UnitPtr> m_List_Unit;
    engine::OrderedMap<int, SpiritCardPtr> m_List_SpiritCard;

    Info m_Info;
    int m_LevelUp_Exp = 0;
    std::vector<ChatRes> m_List_ChatRes;

protected:
    engine::JsonObject storedFields() const override;
    void overwriteFrom(const engine::Json& json) override;
};
