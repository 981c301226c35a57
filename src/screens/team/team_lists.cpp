// The character screen's two strips and its selection.

#include "app/art_registries.h"
#include "app/game_flow.h"
#include "data/data_manager.h"
#include "data/master.h"
#include "engine/widgets/box.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "screens/equipment/equipment_views.h"
#include "screens/spiritboard/spirit_select.h"
#include "screens/team/cards.h"
#include "screens/team/team_scene.h"
#include "screens/team/team_ui.h"
#include "screens/team/team_ui_middle.h"

namespace {

constexpr float CharacterCardWidth = 95, CharacterStripHeight = 100, SpiritCardWidth = 90, SpiritStripHeight = 95;
constexpr int SpiritCardsInSight = 7;
constexpr float StillDepth = 100;
constexpr Color UnownedTint = Color::bytes(169, 169, 169);

/// One record for each rarity base key, in the order of first appearance: the first of the highest rarity.
template <class Record>
std::vector<Record> highestRarities(const std::vector<Record>& owned) {
    OrderedMap<int, Record> best;
    for (const Record& record : owned) {
        Record& held = best[record->m_character_rarity_base_key];
        if (!held || held->m_character_rarity_index < record->m_character_rarity_index) held = record;
    }
    return best.values();
}

Ref<Origin_Select> addCharacterCard(TeamUI& screen, const UnitPtr& character) {
    const Ref<Origin_Select> card = instantiate(screen.m_Origin_Select, screen.Origin_Content);
    card->m_TeamUI = &screen;
    card->SetData(character);
    const auto icons = masterDb().column<std::string>(
        "select character_battle_icon_name from character where character_id = ?", character->m_character_ID);
    for (const std::string& icon : icons)
        if (const SpritePtr sprite = findArt(Art::Game, icon)) card->m_Icon->setSprite(sprite);
    return screen.m_Dic_Origin_Obj[character->m_character_rarity_base_key] = card;
}

Ref<Spirit_Select> addSpiritCard(TeamUI& screen, const SpiritCardPtr& spirit) {
    const Ref<Spirit_Select> card = instantiate(screen.m_Spirit_Select, screen.Spirit_Content);
    card->m_TeamUI = &screen;
    card->SetData(spirit);
    return screen.m_Dic_Spirit_Obj[spirit->m_character_rarity_base_key] = card;
}

template <class Card>
void showMark(const std::map<int, Ref<Card>>& cards, int key, bool shown) {
    if (const auto card = cards.find(key); card != cards.end()) card->second->m_Select->setActive(shown);
}

void announce(int id, UnitType type, const UnitPtr& character, const SpiritCardPtr& spirit) {
    try {
        gameFlow().notify_Changed_MainCharacter(id, type, character, spirit);
    } catch (const std::exception& error) {
        Debug::LogWarning("gameFlow[오류]:notify_Changed_MainCharacter:", error.what());
    }
}

}  // namespace

void TeamUI::Create() {
    chooseStartingSelection();
    m_TeamUI_Middle->Ogrigin_Open();
    buildCharacterStrip();
    Init_Equipment_Array();
}

void TeamUI::chooseStartingSelection() {
    const UserData& player = userData();
    if (player.m_List_PlayerUnit.empty()) return;
    Team_InGame& world = *m_TeamScene->m_Team_InGame;
    if (const UnitPtr leader = dataManager().FindUnitID(player.m_List_PlayerUnit.front()->m_character_ID)) {
        m_Current_UnitID = leader->m_character_ID;
        m_Current_UnitType = UnitType::ORIGIN;
        world.drawCharacter(*leader, StillDepth);
    } else if (!player.m_List_TotalSpirit.empty()) {
        const SpiritCard& spirit = *player.m_List_TotalSpirit.front();
        m_Current_UnitID = spirit.m_character_ID;
        m_Current_UnitType = UnitType::SPIRIT;
        world.draw(spirit, StillPlacement::home(spirit));
    }
    m_TeamUI_Middle->Set_Data();
    m_TeamUI_Middle->Set_Power();
}

void TeamUI::buildCharacterStrip() {
    discardCards(m_Dic_Origin_Obj);
    UserData& player = userData();
    for (const UnitPtr& owned : highestRarities(player.m_List_TotalUnit)) {
        player.m_List_Unit.erase(owned->m_character_rarity_base_key);
        addCharacterCard(*this, owned);
    }
    for (const UnitPtr& entry : player.m_List_Unit.values()) {
        const UnitPtr unowned = dataManager().Unit_Create(Unit::Team::PLAYER, entry->m_character_ID, false);
        addCharacterCard(*this, unowned)->m_Icon->setColor(UnownedTint);
    }
    const float cards = float(m_Dic_Origin_Obj.size());
    Origin_Content->setSize(cards > 0 ? Vec2{cards * CharacterCardWidth, CharacterStripHeight} : Vec2{});
}

void TeamUI::Spirit_Icon_Create() {
    discardCards(m_Dic_Spirit_Obj);
    Spirit_Content->setSize({});
    const UnitPtr character = dataManager().FindUnitID(m_Current_UnitID);
    if (!character) return;
    UserData& player = userData();
    for (const SpiritCardPtr& owned : highestRarities(player.m_List_TotalSpirit)) {
        if (owned->m_character_base_key != character->m_character_base_key) continue;
        player.m_List_SpiritCard.erase(owned->m_character_rarity_base_key);
        addSpiritCard(*this, owned);
    }
    for (const SpiritCardPtr& entry : player.m_List_SpiritCard.values()) {
        if (entry->m_character_base_key != character->m_character_base_key) continue;
        Debug::Log(entry->m_character_rarity_base_key);
        addSpiritCard(*this, dataManager().SpiritCard_Create(entry->m_character_ID))->m_Icon->setColor(UnownedTint);
    }
    if (m_Dic_Spirit_Obj.empty()) return;
    layOut(*m_UI_Bottom->node());  // At the first opening the visible area has no width yet.
    const float beyondSight = float(std::max(0, int(m_Dic_Spirit_Obj.size()) - SpiritCardsInSight));
    Spirit_Content->setSize({Spirit_Content->parent()->size().x + beyondSight * SpiritCardWidth, SpiritStripHeight});
}

void TeamUI::CurrentID_Change(int id, UnitType type) {
    m_Current_UnitID = id;
    m_Current_UnitType = type;
    if (type == UnitType::ORIGIN) {
        Spirit_Icon_Create();
        m_TeamUI_Middle->Ogrigin_Open();
    } else {
        m_TeamUI_Middle->Ogrigin_Close();
    }
    m_TeamUI_Middle->Set_Data();
    m_TeamUI_Middle->Set_Power();
}

void TeamUI::markSelection(bool shown) {
    const auto selection = selectedWearer(*this);
    if (!selection) return;
    const int key = selection->m_character_rarity_base_key;
    if (m_Current_UnitType == UnitType::ORIGIN) return showMark(m_Dic_Origin_Obj, key, shown);
    showMark(m_Dic_Spirit_Obj, key, shown);
}

void TeamUI::moveSelection(int id, UnitType type) {
    markSelection(false);
    CurrentID_Change(id, type);
    Init_Equipment_Array();
    markSelection(true);
}

void TeamUI::select(const UnitPtr& character) {
    const UnitPtr owned = dataManager().FindUnitID(character->m_character_ID);
    if (!owned) return;
    Debug::Log(owned->m_character_model_name);
    moveSelection(owned->m_character_ID, UnitType::ORIGIN);
    m_TeamScene->m_Team_InGame->drawCharacter(*owned);
    announce(owned->m_character_ID, UnitType::ORIGIN, owned, nullptr);
}

void TeamUI::select(const SpiritCardPtr& spirit) {
    const SpiritCardPtr owned = dataManager().FindSpiritID(spirit->m_character_ID);
    if (!owned) return;
    moveSelection(owned->m_character_ID, UnitType::SPIRIT);
    m_TeamScene->m_Team_InGame->draw(*owned, StillPlacement::team(*owned));
    announce(owned->m_character_ID, UnitType::SPIRIT, nullptr, owned);
}
