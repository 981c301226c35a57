#pragma once

// What the equipment popups share.

#include "app/prelude.h"
#include "data/fwd.h"
#include "data/master.h"

class TeamUI;
struct ItemCatalogue;

/// Package of the pieces that carry a devil and a heaven skill.
constexpr int DevilEquipmentPackage = 120;
constexpr int GoldConst = 301, EmeraldConst = 302;

/// The slot, 0 to 9, of an item type from 100 to 149.
std::optional<int> equipmentSlotOf(int itemType);
/// The five item types that fit the slot of this one; none for a type that is no equipment.
std::vector<int> typesOfSlot(int itemType);

/// "D" to "S", "R", "SR" or "SSR"; empty for any other grade. Of repeated grade rows the last that names a grade
/// counts.
std::string gradeLetter(const Equipment& piece);

/// Shows the item's name; without a text row the label stays as it is.
void showName(const Ref<Text>& label, const ItemCatalogue& item, RepeatedRow keep);
/// The box of a grade, or that of grade D when there is none by this name.
void showGradeFrame(const Ref<Image>& frame, const std::string& gradePath = {});
void showIconAndFrame(const Ref<Image>& icon, const Ref<Image>& frame, const ItemCatalogue& item);
/// Moves the one shown mark of a row of buttons, and `current` with it.
void moveMark(const std::vector<Ref<Node>>& marks, int& current, int next);

/// The character or spirit card that the screen shows; empty when it is not owned.
std::shared_ptr<CharacterRecord> selectedWearer(const TeamUI& screen);
/// Recomputes the selection (for a card also its carrier) and redraws the middle panel.
void refreshWearer(const TeamUI& screen);
