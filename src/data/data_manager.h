#pragma once

#include <map>

#include "app/singleton.h"
#include "data/user_data.h"
#include "engine/core/database.h"

namespace engine {
class Text;
}

namespace qel {

class ExternalJsonData;

/// The game data store: the player's state, the master database, and the builders that make the model's records from
/// its rows and from the server's answers. A record that is already held is refreshed in place.
class DataManager : public Singleton<DataManager> {
public:
    struct State {
        bool isJsonDtLoaded = false;
        bool isUserDtLoaded = false;
        bool isConfigDtLoaded = false;
    };

    /// Where `Set_SpiritBoard` puts a board.
    enum class BoardFiling {
        Append,       // at the end of the list
        AddNew,       // at the end, unless a board of its server id is held
        ReplaceHeld,  // in place of the held board of its server id, if there is one
    };

    using Labels = std::vector<engine::Ref<engine::Text>>;
    using Nodes = std::vector<engine::Ref<engine::Node>>;

    void Init() override;

    const std::shared_ptr<UserData>& UserDt() const { return m_UserDt; }
    const std::shared_ptr<ExternalJsonData>& JsonDt() const { return m_JsonDt; }
    const State& CurState() const { return m_CurState; }
    const std::vector<ItemPtr>& List_Item() const { return m_List_Item; }

    /// Takes over a newly opened master database; nothing closes the one in use.
    void setDatabase(std::optional<engine::Database> database);
    /// What a login filled, and the master records read for it, gone, so that another login starts afresh.
    void forgetLogin();

    // Local files.
    void LoadConfigData();
    bool SaveConfigData();
    void LoadUserData();
    void SaveUserData();
    engine::Routine LoadJsonDataFromBundles();

    // Final stats and power (stats.cpp).
    Add_Stats& Equip_Add_Stats(const Equipment& Equipment_, Add_Stats& Add_Stats_);
    Add_Stats Calculation_Add_Stats(const UnitPtr& Unit_, const SpiritCardPtr& SpiritCard_);
    void SetUnit_Origin_Final_Status(const UnitPtr& Unit_);
    void SetUnit_Spirit_Final_Status(const SpiritCardPtr& SpiritCard_);
    /// Adds the mounted cards to what the character holds now, so it belongs right after a rebuild.
    void SUM_Status(const UnitPtr& Unit_);
    /// Rebuilds a character and sums its cards; rebuilds a card and then its carrier. Nothing happens for none.
    void Recalc_Unit(const UnitPtr& unit);
    void Recalc_Unit(const SpiritCardPtr& card);
    void Recalc_Unit(int characterId);
    void Set_Origin_Power(const UnitPtr& Unit_);
    void Set_Spirit_Power(const SpiritCardPtr& SpiritCard_);
    int64_t Get_Equip_Power(const EquipmentPtr& Equipment_);
    int64_t Get_Team_Power(Enum::BattleType Type_) const;

    // Characters and spirits from the master database (catalogue.cpp).
    void Set_UnitBaseData(const std::vector<int>& temp);
    void SetUnit_Status(const UnitPtr& Unit_);
    /// For enemies: also reads the four attributes.
    void SetUnit_Status(const UnitPtr& Unit_, const std::string& Table_);
    UnitPtr Unit_Create(Unit::Team Team_, int ID_, bool IsTotal_);
    SpiritCardPtr SpiritCard_Create(int ID_);
    void SetSpiritCard(const SpiritCardPtr& SpiritCard_);
    /// Display records without skills, final stats or power; none for an unknown id.
    PlayerUnitPtr GetUnitInfo(int ID, bool isSpirit = false);
    SpiritCardPtr GetSpiritInfo(int ID);
    void UnitLevelup(const UnitPtr& Unit_);

    // Skills (skills.cpp). The builders append, so each runs once for a record.
    void Unit_SetSkillData(const UnitPtr& Unit_, bool withEffects = true);
    /// `passiveIdColumn` is the column of `character` by which the enemy's table finds its passive slots. Logs the
    /// passive query and each skill key.
    void Enemy_SetSkillData(const UnitPtr& enemy, std::string_view passiveIdColumn);
    void SpiritCard_SetSkillData(const SpiritCardPtr& SpiritCard_);
    SkillPtr FindSkill_PlayBaseID(const std::string& ID_, const UnitPtr& Unit_, const SpiritCardPtr& SpiritCard_) const;

    // The player's characters, spirits and boards (roster.cpp). A `Character` whose id is 0 counts as none.
    UnitPtr FindUnitID(int ID_) const;
    SpiritCardPtr FindSpiritID(int ID_) const;
    UnitPtr FindUnitBaseKey(int rarityBaseKey);
    SpiritCardPtr FindSpiritBasekey(int rarityBaseKey);
    void Unit_CreateData(const UnitPtr& Unit_, const Character& Character_);
    void SpiritCard_CreateData(const SpiritCardPtr& SpiritCard_, const Character& Character_);
    /// Leaves the worn equipment alone and the mounted cards out: `SUM_Status` follows.
    void Unit_SetData(const UnitPtr& Unit_, const Character& Character_ = {});
    void SpiritCard_SetData(const SpiritCardPtr& SpiritCard_, const Character& Character_ = {});
    void AddCharData(int ID, const Character& _character);
    /// `AddCharData` for every entry; the caller sums the characters afterwards. A repeated catalogue row counts
    /// through the template, which holds the last.
    void Set_Character(const std::vector<Character>& characters);
    /// As `Set_Character`, but each catalogue row of the entries' ids in turn, without templates: the first row of an
    /// id makes the character, a repeated one finds it owned and only updates it. Of repeated entries the later counts.
    void fileCharacterRows(const std::vector<Character>& characters);
    void SetUnitLevelUP();
    /// Replaces the PvE or the PvP line-up by an answer's map from slot to character id. `logged` logs each member
    /// as its pair is read.
    void setLineUp(Enum::BattleType type, const engine::Json& slots, bool logged = false);
    /// Builds and files the boards of an answer's `spiritBoard` array, marks their spirits as mounted, and returns
    /// the boards filed.
    std::vector<SpiritBoardPtr> Set_SpiritBoard(const engine::Json& entries, BoardFiling filing = BoardFiling::Append);
    /// Gives every worn board to its wearer and puts every mounted spirit on its board. No stats change.
    void attachSpiritBoards();

    // Items (items.cpp). An answer's jewels are filed before its equipment, and that before its characters.
    void Set_Jewel(const std::vector<Item_server>& jewels);
    void Set_Equipment(const std::vector<EquipItem_server>& List_Equipment_);
    /// The server's values, and on top of them the jewels in the piece's sockets.
    void Set_Equipment_Stats(const EquipmentPtr& Equipment_, const EquipItem_server& EquipItem_server_);
    void Equip_Remove(const std::string& serverid);
    /// Fills the master cache only; it files nothing as owned.
    void Set_Item(const std::vector<Item_server>& items, std::string_view Type);
    void SetItemSkill(const UnitPtr& /*Unit_*/) {}
    /// A new display record, an `Equipment` when `Equip` is set. For an unknown id its `m_ID` is 0.
    ItemPtr Get_ItemInfo(const std::string& Key_, bool AllData_, bool Equip);
    ItemPtr itemInfo(int id) { return Get_ItemInfo(std::to_string(id), true, false); }
    EquipmentPtr equipmentInfo(int id);

    // Equipment panels (equipment_texts.cpp). Level 0 stands for the account level; no text is the empty text.
    void Equip_Base_Stats(const EquipmentPtr& Equipment_, const Labels& Base_Text, const Labels& Base_stats,
                          const Nodes& Base_stats_Obj, const Nodes& Base_Box_Obj);
    void Equip_Add_Stats(const EquipmentPtr& Equipment_, const Labels& Add_Text, const Labels& Add_stats,
                         const Nodes& Add_stats_Obj, const Nodes& Base_Box_Obj);
    void Equip_Set_Stats(const EquipmentPtr& equipment, const Labels& Set_Text, const Labels& Set_stats,
                         const Nodes& Set_stats_Obj, const Nodes& Set_Box_Obj);
    std::string GetgItemEquipSkillInfo(int id, int level);
    std::string GetgItemEquipSkillTitle(int id, int level);
    /// Appends the name of the piece's set and a line for each bonus; nothing for a piece of no set.
    void Get_Set_Item_Info(int itemid, std::vector<std::string>& result, int level);
    std::string Get_Set_Item_SkillName(int nameID);

    std::shared_ptr<UserData> m_UserDt;
    std::shared_ptr<ExternalJsonData> m_JsonDt;
    State m_CurState;
    std::vector<ItemPtr> m_List_Item;
    CountMap m_Dic_consumeItem;

    // Master records by id, read on demand and kept for the run.
    std::map<int, EquipmentPtr> m_Dic_Equipment_Info;
    std::map<int, ItemPtr> m_Dic_Item_base_Info;
    std::map<int, UnitPtr> m_Dic_Unit_info;

    /// Changed only through `setDatabase`; queried through `masterDb()`.
    std::optional<engine::Database> DataBase;

private:
    struct PowerWeights;

    const PowerWeights& powerWeights();
    void setPower(CharacterRecord& record);
    void cacheItems(const std::vector<int>& ids);
    void cacheEquipment(const std::vector<int>& ids);
    void fileEquipment(const EquipItem_server& record);
    /// Updates the owned character or card of the catalogue record's id, or makes one from the record and files it.
    void fileCharacter(const Unit& base, const Character& character);

    std::shared_ptr<const PowerWeights> m_powerWeights;
};

}  // namespace qel

inline qel::DataManager& dataManager() { return *qel::DataManager::inst(); }
inline UserData& userData() { return *dataManager().m_UserDt; }
