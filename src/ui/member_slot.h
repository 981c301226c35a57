#pragma once

// A slot of a line-up, the player's or an opponent's.

#include "app/prelude.h"

struct Unit;

constexpr int SlotsPerPage = 6;

/// Shows a member's portrait, grade and power; hides all three for none.
void showMember(const Unit* member, const Ref<Image>& portrait, const Ref<Image>& rank, const Ref<Text>& power);
/// The label of a place on a page, from 0.
std::string positionText(int position);
