#pragma once

#include "battle/situation.h"
#include "battle/skill.h"

/// The parts of a unit's cards under a trigger key, card after card.
std::vector<SkillPartPtr> cardTriggerParts(const Unit& unit, const std::string& key);
/// The unit's own parts, then those of its cards.
std::vector<SkillPartPtr> triggerPartsWithCards(const Unit& unit, const std::string& key);

/// The key of something that the owner does or suffers in the course of a turn.
inline std::string ownEventKey(Trigger event, Trigger extra = Trigger::NONE) {
    return SituationKey(Trigger::MY, Trigger::TURN_ING, event, extra);
}

/// Examines each part: one whose countdown has run out is cast and its countdown renewed, the others count down.
/// `cast` starts a part's single cast and gives what to wait for.
engine::Routine fireTriggers(std::vector<SkillPartPtr> parts,
                             std::function<engine::RoutineHandle(const SkillPartPtr&)> cast);
