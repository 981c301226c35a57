#pragma once

#include <string>

#include "data/fwd.h"

namespace qel::Enum {

/// The values of a trigger key. The numbering restarts in each of the key's four positions.
enum class Situation {
    NONE = 0,

    // Who.
    MY = 1,
    COWORKER = 2,
    ENEMY = 3,

    // When.
    TURN_START = 1,
    TURN_END = 2,
    TEAM_SET = 3,
    TURN_ING = 4,

    // The event.
    NO_HIT = 1,
    NOW = 2,
    ATTACK_SUCCESS = 3,
    MY_ATTACK_DIE = 4,
    HIT = 5,
    ACTIVE = 6,
    HIT_PREV = 7,

    // The extra condition.
    BATTLE_IN = 1,
    NEXT_TURN_START = 2,
    N_TURN_START = 3,
    FRIST_TURN_START = 4,
    HEAL_ACTIVE = 6,
    CRITICAL = 7,
    N_ATTACK_SUCCESS = 8,
    FAINT = 9,
    FREEZING = 10,
    IMPRISONMENT = 11,
    IGNITION = 12,
    POISONING = 13,
    SPIRIT_COUNT_DOWN = 14,
};

}  // namespace qel::Enum

/// The enumeration shares its name with the record below; write `Trigger` for the one and `::Situation` for the other.
using Trigger = qel::Enum::Situation;

/// A counter-stance reply that waits for its turn.
struct Situation {
    UnitPtr m_Unit;
    SkillPartPtr m_Devide_skill;
};

/// The four values in decimal, one after the other: "1440", "14310".
std::string SituationKey(Trigger who, Trigger when, Trigger event, Trigger extra = Trigger::NONE);
