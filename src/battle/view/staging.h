#pragma once

// What the stage, the hit view and the cut-ins place things by.

#include "app/prelude.h"
#include "data/unit.h"
#include "engine/core/database.h"

/// The `parameter` rows of the battle screen. Lengths are world units.
namespace StageRow {
constexpr int Charge = 3;  // value 1: what a use adds to a skill-type icon; 3: its full count
/// 2: a figure's scale; 4, 5: the backdrop's place; 6, 7 and 8, 9: those of the player's and the enemy's attack sprite.
constexpr int General = 4;
constexpr int SlotScales = 5;
constexpr int PlayerSlots = 6, EnemySlots = 7;  // x and y for each slot
/// The hit view's layouts for one target; those for two to six follow. An extra scale, then x and y for each target.
constexpr int PlayerTargets = 8, EnemyTargets = 14;
}  // namespace StageRow

/// Screens whose height is more than this many widths shrink the stage and the character cut-in.
constexpr float StageRatio = 1.82f;
constexpr float HitViewRatio = 1.78f;

float screenRatio();
/// 1 up to the reference ratio, and less by as much as the screen exceeds it.
float tallScreenScale(float referenceRatio);

float valueAt(const Row& parameters, int n);
/// Values n and n + 1.
Vec2 pointAt(const Row& parameters, int n);

/// Turns a node so that it is mirrored on the screen, or is not, whatever its parents do.
void mirrorInWorld(const Ref<Node>& node, bool mirrored);
/// Art faces right, as the player's side does: 1 for that side, -1 for the enemy's.
inline float facingOf(Unit::Team team) { return team == Unit::Team::ENEMY ? -1 : 1; }
/// From 0 to 1, unless the unit has more than its full HP.
float healthShare(const Unit& unit);
