#pragma once

// A slot of a line-up, the player's or an opponent's, and the face of a character or spirit card.

#include "app/prelude.h"

struct CharacterCatalogue;
struct Unit;

constexpr int SlotsPerPage = 6;

/// Shows a member's portrait, grade and power; hides all three for none.
void showMember(const Unit* member, const Ref<Image>& portrait, const Ref<Image>& rank, const Ref<Text>& power);
/// A card's portrait at the icon's origin, or hidden when there is no picture, and its grade badge at the sprite's
/// own size. Either image may be absent.
void showCardFace(const CharacterCatalogue& shown, const Ref<Image>& portrait, const Ref<Image>& rank);
/// The label of a place on a page, from 0.
std::string positionText(int position);
