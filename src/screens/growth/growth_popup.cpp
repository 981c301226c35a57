/*
 * Gives the growth popups their common behaviour: finding the selected unit, taking a server
 * record into the local data, drawing the header and running the frame's tweens. Each tween member
 * holds one animation, and the one before it is killed or completed before a new one is stored.
 * The free functions at the end log master queries before running them, and look up currencies and
 * held items.
 */
#include "screens/growth/growth_popup.h"

#include <fmt/ranges.h>

#include "app/art_registries.h"
#include "app/sounds.h"
#include "content/assetbundle_mgr.h"
#include "data/data_manager.h"
#include "data/query_log.h"
#include "engine/core/numbers.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "net/records.h"
#include "screens/team/team_ui.h"
#include "screens/team/team_ui_middle.h"
#include "ui/popup.h"
#include "ui/texts.h"

REGISTER_COMPONENT(GrowthPopup, UI_base, teamUI, contentScaler, closeBtnObj, nowActiveZone, mCanvasGrp, char_name,
                   char_attack, char_rank, char_icon);

namespace {
constexpr float FirstRepeatSeconds = 1.5f, NextRepeatSeconds = 0.5f;
}

std::shared_ptr<CharacterRecord> GrowthPopup::shownUnit() const {
    if (teamUI->m_Current_UnitType == UnitType::ORIGIN) return dataManager().FindUnitID(teamUI->m_Current_UnitID);
    if (teamUI->m_Current_UnitType == UnitType::SPIRIT) return dataManager().FindSpiritID(teamUI->m_Current_UnitID);
    return {};
}

void GrowthPopup::applyGrowth(const Character& record) const {
    qel::DataManager& store = dataManager();
    // Characters are looked up first, then cards. For a mounted card, unit becomes its carrier, so
    // that the sums below are made for the carrier.
    UnitPtr unit = store.FindUnitID(record.character_id);
    if (unit) {
        store.Unit_SetData(unit, record);
    } else if (const SpiritCardPtr card = store.FindSpiritID(record.character_id)) {
        store.SpiritCard_SetData(card, record);
        store.Set_Spirit_Power(card);
        if (card->m_IsMount) unit = store.FindUnitID(card->m_MountUnit_ID);
        // SUM_Status only adds, so the carrier must first shed the cards it already counts.
        store.Unit_SetData(unit);
    }
    if (!unit) return;
    store.SUM_Status(unit);
    store.Set_Origin_Power(unit);
}

void GrowthPopup::redrawMiddlePanel() const {
    teamUI->m_TeamUI_Middle->Set_Data();
    teamUI->m_TeamUI_Middle->Set_Power();
}

void GrowthPopup::showPortrait(const std::string& grade, const std::string& model) const {
    showArt(char_rank, Art::Game, "Team_Top_Rank_" + grade);
    // When the portrait cannot be loaded, the previous one stays on screen and the name is logged.
    if (const SpritePtr portrait = assetbundleMgr::inst()->LoadFrom<Sprite>("textures", "team_" + model)) {
        char_icon->setSprite(portrait);
    } else {
        Debug::LogError("스프라이트 없음 : team_" + model);
    }
}

void GrowthPopup::showNameAndPower(const std::string& name, const std::string& nickname, int64_t power) const {
    setText(char_name, nickname + " " + name);
    char_attack->setText(toText(power));
}

void GrowthPopup::playOpening() {
    // A closing still in progress has to stop here, since its callback would deactivate the popup
    // that is being opened.
    m_showing.kill();
    setActive(true);
    mCanvasGrp->setAlpha(0);
    // A fade-in left running by a quick close would show the button while the popup comes in.
    m_closeButtonFade.complete();
    // Hidden, it takes no touches until its next fade-in has ended.
    const Ref<Image> closeButton = closeBtnObj->get<Image>();
    closeButton->setAlpha(0);
    closeButton->hitTest = false;
    sounds().play_ShowPopup();
    m_showing = gameApi::ui::play_popup_showing_seq(true, contentScaler, mCanvasGrp, [this] { fadeInCloseButton(); });
}

void GrowthPopup::playClosing() {
    m_showing.kill();
    sounds().play_ShowPopup();
    // The popup stays active until the sequence ends; deactivating it at once would cut the
    // animation off.
    m_showing = gameApi::ui::play_popup_closing_seq(contentScaler, mCanvasGrp, [this] { setActive(false); });
}

void GrowthPopup::fadeInCloseButton() {
    m_closeButtonFade.kill();
    m_closeButtonFade = gameApi::ui::play_image_showing_seq(closeBtnObj, true);
}

void GrowthPopup::switchZone(const Ref<Node>& zone) {
    // Switching a zone with itself would end with the callback hiding the zone that should stay.
    if (zone == nowActiveZone) return;
    // On a quick change from A to B and back to A, the first switch must end and hide A before A
    // is shown again.
    m_switching.complete();
    const Ref<Node> hidden = std::exchange(nowActiveZone, zone);
    m_switching = gameApi::ui::swap_two_object(zone, hidden, [hidden] { hidden->setActive(false); });
}

void GrowthPopup::stepHold(float& seconds, bool& repeating, const Action& repeat) {
    // The first repeat needs more than 1.5 seconds, later ones more than 0.5. The test comes
    // before this frame's time is added, so a repeat fires on the frame after the limit is passed.
    if (seconds > (repeating ? NextRepeatSeconds : FirstRepeatSeconds)) {
        seconds = 0;
        Debug::LogWarning("Pushing");
        repeat();
        // Written after the action, so it replaces whatever the action left in the flag.
        repeating = true;
    }
    seconds += deltaTime();
}

void logGrowthQuery(std::string_view sql, const std::vector<int>& arguments) {
    Debug::LogWarning(fmt::format("{} [{}]", sql, fmt::join(arguments, ", ")));
}

std::vector<Row> loggedRows(std::string_view sql, const std::vector<int>& arguments) {
    logGrowthQuery(sql, arguments);
    return masterDb().query(sql, arguments);
}

std::optional<Row> lastLoggedRow(std::string_view sql, const std::vector<int>& arguments) {
    return keptRow(loggedRows(sql, arguments), RepeatedRow::Last);
}

std::string currencyText(int constId) {
    const auto row = lastLoggedRow(ConstTextQuery, {constId});
    return row ? (*row)[0].asString() : "";
}

int heldConsumables(int itemId) {
    // Ids and amounts are both kept as text; an item without an entry counts as 0.
    const auto& held = userData().m_Dic_consume_item;
    const std::string key = toText(itemId);
    return held.contains(key) ? parseInt(held.at(key)) : 0;
}
