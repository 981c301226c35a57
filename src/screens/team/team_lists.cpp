// The character screen's two strips and its selection.

#include "app/art_registries.h"
#include "app/game_flow.h"
#include "data/data_manager.h"
#include "data/master.h"
#include "data/master_reads.h"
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

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"character", "", "", "character_battle_icon_name"},
}};

}  // namespace

namespace {

// The character strip grows by one card width for each card made, so three cards give 285 by 100.
// The spirit strip instead starts at the width of the visible area.
constexpr float CharacterCardWidth = 95, CharacterStripHeight = 100, SpiritCardWidth = 90, SpiritStripHeight = 95;
constexpr int SpiritCardsInSight = 7;
// The z of a character drawn when the screen is set up; one drawn after a tap gets drawCharacter's
// default of 0.
constexpr float StillDepth = 100;
constexpr Color UnownedTint = Color::bytes(169, 169, 169), OwnedTint = Color::bytes(255, 255, 255);

/// Reads the card's icon from the master database. A card whose character has no row keeps what `SetData` gave it,
/// and the caller neither files nor tints it.
bool readIcon(Origin_Select& card) {
    // The two failures differ: no row returns false, while a row naming a picture that findArt
    // lacks returns true and leaves the sprite alone.
    const auto icons = masterDb().column<std::string>(
        "select character_battle_icon_name from character where character_id = ?", card.m_character_ID);
    for (const std::string& icon : icons)
        if (const SpritePtr sprite = findArt(Art::Game, icon)) card.m_Icon->setSprite(sprite);
    return !icons.empty();
}

Ref<Origin_Select> addCharacterCard(TeamUI& screen, const UnitPtr& character) {
    const Ref<Origin_Select> card = instantiate(screen.m_Origin_Select, screen.Origin_Content);
    card->m_TeamUI = &screen;
    card->SetData(character);
    return card;
}

Ref<Spirit_Select> addSpiritCard(TeamUI& screen, const SpiritCardPtr& spirit, Color tint) {
    const Ref<Spirit_Select> card = instantiate(screen.m_Spirit_Select, screen.Spirit_Content);
    card->m_TeamUI = &screen;
    card->SetData(spirit);
    card->m_Icon->setColor(tint);
    return screen.m_Dic_Spirit_Obj[spirit->m_character_rarity_base_key] = card;
}

/// Whether the record's key already has a card. A rarer record than the card's takes the card over.
template <class Card, class Record>
bool takesOver(TeamUI& screen, const std::map<int, Ref<Card>>& cards, const Record& record, Record Card::* shown) {
    // True means that no new card is needed, even when the record is dropped. With a card showing
    // rarity index 2, a record of 3 refills it, while one of 2 or 1 changes nothing, so the first
    // of equals stays. `shown` names the member in which the card type holds its record.
    const auto held = cards.find(record->m_character_rarity_base_key);
    if (held == cards.end()) return false;
    Card& card = *held->second;
    if ((card.*shown)->m_character_rarity_index < record->m_character_rarity_index) {
        card.SetData(record);
        card.m_TeamUI = &screen;
        // SetData has replaced the card's picture, so a character's icon must be read again.
        // Spirit cards keep the one from SetData.
        if constexpr (std::is_same_v<Card, Origin_Select>) readIcon(card);
    }
    return true;
}

template <class Card>
void showMark(const std::map<int, Ref<Card>>& cards, int key, bool shown) {
    if (const auto card = cards.find(key); card != cards.end()) card->second->m_Select->setActive(shown);
}

void announce(int id, UnitType type, const UnitPtr& character, const SpiritCardPtr& spirit) {
    raiseLogged(gameFlow().notify_Changed_MainCharacter, LogLevel::Warning,
                "gameFlow[오류]:notify_Changed_MainCharacter:", id, type, character, spirit);
}

}  // namespace

void TeamUI::Create() {
    // Comes first because the equipment slots at the end are filled from the selection it makes.
    chooseStartingSelection();
    m_TeamUI_Middle->Ogrigin_Open();
    buildCharacterStrip();
    Init_Equipment_Array();
}

void TeamUI::chooseStartingSelection() {
    const UserData& player = userData();
    // With an empty line-up the previous selection, its picture and the middle panel's texts stay
    // as they are.
    if (player.m_List_PlayerUnit.empty()) return;
    Team_InGame& world = *m_TeamScene->m_Team_InGame;
    // A first member that cannot be looked up makes the first spirit card the selection. With no
    // spirit card either, the id and type stay, and the panel is still refreshed for them.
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

// Owned characters come first, and their keys are taken out of m_List_Unit, so that what is left
// there gets the darkened cards of the second loop. That removal changes the player data itself
// and lasts beyond this call.
void TeamUI::buildCharacterStrip() {
    emptyStrip(Origin_Content);
    // The map has to be empty by the time of the first takesOver, or a record would be put on a
    // card of an earlier build.
    discardCards(m_Dic_Origin_Obj);
    UserData& player = userData();
    float width = 0;
    const auto makeCard = [&](const UnitPtr& character) {
        width += CharacterCardWidth;
        Origin_Content->setSize({width, CharacterStripHeight});
        return addCharacterCard(*this, character);
    };
    for (const UnitPtr& owned : player.m_List_TotalUnit) {
        const int key = owned->m_character_rarity_base_key;
        player.m_List_Unit.erase(key);
        if (takesOver(*this, m_Dic_Origin_Obj, owned, &Origin_Select::m_Unit)) continue;
        const Ref<Origin_Select> card = makeCard(owned);
        // Without an icon row the card keeps its place and its width but gets no map entry, so a
        // second record with that key makes another card.
        if (readIcon(*card)) m_Dic_Origin_Obj[key] = card;
    }
    for (const UnitPtr& entry : player.m_List_Unit.values()) {
        const Ref<Origin_Select> card =
            makeCard(dataManager().Unit_Create(Unit::Team::PLAYER, entry->m_character_ID, false));
        if (!readIcon(*card)) continue;
        card->m_Icon->setColor(UnownedTint);
        m_Dic_Origin_Obj[entry->m_character_rarity_base_key] = card;
    }
}

void TeamUI::Spirit_Icon_Create() {
    discardCards(m_Dic_Spirit_Obj);
    emptyStrip(Spirit_Content);
    const UnitPtr character = dataManager().FindUnitID(m_Current_UnitID);
    if (!character) return;
    float width = Spirit_Content->parent()->size().x;
    // Every entry past the seventh card widens the strip, one that takes a card over included.
    const auto widen = [&] {
        // Tested before the card is added: in an area 640 wide, seven cards leave the width at 640
        // and an eighth entry makes it 730.
        if (std::ssize(m_Dic_Spirit_Obj) >= SpiritCardsInSight) width += SpiritCardWidth;
        Spirit_Content->setSize({width, SpiritStripHeight});
    };
    UserData& player = userData();
    for (const SpiritCardPtr& owned : player.m_List_TotalSpirit) {
        if (owned->m_character_base_key != character->m_character_base_key) continue;
        widen();
        player.m_List_SpiritCard.erase(owned->m_character_rarity_base_key);
        if (!takesOver(*this, m_Dic_Spirit_Obj, owned, &Spirit_Select::m_SpiritCard))
            addSpiritCard(*this, owned, OwnedTint);
    }
    for (const SpiritCardPtr& entry : player.m_List_SpiritCard.values()) {
        if (entry->m_character_base_key != character->m_character_base_key) continue;
        Debug::Log(entry->m_character_rarity_base_key);
        widen();
        addSpiritCard(*this, dataManager().SpiritCard_Create(entry->m_character_ID), UnownedTint);
    }
}

// Arranged first: before that the visible area has no width, and a size given to a strip that was never arranged does
// not hold, so that an empty one would keep the size of its padding.
void TeamUI::emptyStrip(const Ref<Node>& strip) {
    layOut(*m_UI_Bottom->node());
    strip->setSize({});
}

void TeamUI::CurrentID_Change(int id, UnitType type) {
    // Set first, because the spirit strip and the panel's texts are read from the selection.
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
    // The old mark has to go while the id and type still lead to its card; the new one can be set
    // once they have changed.
    markSelection(false);
    CurrentID_Change(id, type);
    Init_Equipment_Array();
    markSelection(true);
}

void TeamUI::select(const UnitPtr& character) {
    // Cards of characters not owned carry a record made for the strip, so the tap is checked
    // against the player's own records, and the one found there is what gets drawn and announced.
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
    m_TeamScene->m_Team_InGame->drawCharacter(*owned);
    announce(owned->m_character_ID, UnitType::SPIRIT, nullptr, owned);
}
