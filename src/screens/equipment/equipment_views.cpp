/*
 * Turns equipment data into slots, grade letters, names and frames for the popups, and finds and
 * refreshes the wearer on the team screen. Both wearer functions make the same choice: an `ORIGIN`
 * unit is looked up among the characters, any other type among the spirits.
 */
#include "screens/equipment/equipment_views.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "data/query_log.h"
#include "engine/core/strings.h"
#include "engine/widgets/image.h"
#include "screens/team/team_ui.h"
#include "screens/team/team_ui_middle.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

std::optional<int> equipmentSlotOf(int itemType) {
    if (itemType < 100 || itemType > 149) return std::nullopt;
    // The last digit is the slot: 134 gives slot 4, while 99 and 150 are stopped above.
    return itemType % 10;
}

std::vector<int> typesOfSlot(int itemType) {
    const auto slot = equipmentSlotOf(itemType);
    if (!slot) return {};
    // Types of one slot lie ten apart: 104 and 134 both give 104, 114, 124, 134 and 144.
    return {100 + *slot, 110 + *slot, 120 + *slot, 130 + *slot, 140 + *slot};
}

std::string gradeLetter(const Equipment& piece) {
    constexpr std::array Grades{"equip_grade_d", "equip_grade_c",     "equip_grade_b",      "equip_grade_a",
                                "equip_grade_s", "equip_set_grade_r", "equip_set_grade_sr", "equip_set_grade_ssr"};
    // Of repeated grade rows, the last one that names a grade counts.
    const auto texts = masterDb().column<std::string>(ConstTextQuery, piece.refernce_equipment_grade_const_ID);
    // Searching from the end finds the last grade first and skips rows that name none: of
    // `equip_grade_a`, `equip_set_grade_sr` and an unknown text, the second is taken.
    const auto grade = std::ranges::find_if(texts.rbegin(), texts.rend(),
                                            [&](const std::string& text) { return std::ranges::count(Grades, text); });
    return grade == texts.rend() ? "" : toUpper(gradeSuffix(*grade));
}

void showName(const Ref<Text>& label, const ItemCatalogue& item, RepeatedRow keep) {
    setTexts("string_text", {{item.m_Name, label}}, keep);
}

void showGradeFrame(const Ref<Image>& frame, const std::string& gradePath) {
    // Only a box found by its own name turns the frame on; the fallback sets the sprite and leaves
    // the active state as it was.
    if (showArt(frame, Art::ItemBox, gradePath)) {
        frame->setActive(true);
    } else {
        showArt(frame, Art::ItemBox, "item_grade_path_d");
    }
}

void showIconAndFrame(const Ref<Image>& icon, const Ref<Image>& frame, const ItemCatalogue& item) {
    showItemIcon(icon, item);
    showGradeFrame(frame, item.m_Icon_Grade_Path);
}

void moveMark(const std::vector<Ref<Node>>& marks, int& current, int next) {
    // Hidden first, shown second: when `next` equals `current`, the mark stays visible. The other
    // order would hide it.
    marks.at(current)->setActive(false);
    marks.at(next)->setActive(true);
    current = next;
}

std::shared_ptr<CharacterRecord> selectedWearer(const TeamUI& screen) {
    if (screen.m_Current_UnitType == UnitType::ORIGIN) return dataManager().FindUnitID(screen.m_Current_UnitID);
    return dataManager().FindSpiritID(screen.m_Current_UnitID);
}

void refreshWearer(const TeamUI& screen) {
    DataManager& store = dataManager();
    if (screen.m_Current_UnitType == UnitType::ORIGIN) {
        store.Recalc_Unit(store.FindUnitID(screen.m_Current_UnitID));
    } else {
        store.Recalc_Unit(store.FindSpiritID(screen.m_Current_UnitID));
    }
    // Drawn after the recalculation, so that the panel does not show the power from before the
    // change.
    screen.m_TeamUI_Middle->Set_Data();
    screen.m_TeamUI_Middle->Set_Power();
}
