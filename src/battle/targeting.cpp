/*
 * Turns one row of a skill's parts into the units that it acts on. `TarGetFind` runs the row's
 * columns through three stages: `candidates` gathers units by side or from a remembered list,
 * `Target_choice_Get` narrows them, and `Target_selection_Get` picks by health, stat or condition.
 * With a target count the stages run once per target, with earlier picks taken out; without one
 * they run once and the whole result stands. The pool lists players ahead of enemies, which
 * decides who counts as first.
 */
#include "app/prelude.h"
#include "battle/skill.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"

namespace {

using Team = Unit::Team;

// Values of `devide_skill_target_choice_array`, seen from the caster's side. A number outside
// these matches neither team and gives an empty pool.
enum Pool { Everybody = 1, OwnSide = 2, OtherSide = 3 };
// Values of `devide_skill_target_choice`. `HitByCaster` and `PreviousTargets` are sources rather
// than tests: `candidates` answers them, and the default case of `Target_choice_Get` then passes
// their list through.
enum Filter {
    AnyOne = 4,
    Caster = 5,
    FirstStanding = 6,
    Allies = 7,
    Opponents = 8,
    HitByCaster = 11,
    PreviousTargets = 14,
    Humans = 20,
    Angels = 21,
    Demons = 22,
    Attackers = 23,
};
enum Rule { ByHealth = 50, ByAttack = 51, ByDefence = 52, Posing = 58, Burning = 60 };
// Given in `devide_skill_target_selection_value_1`: for health at most or at least a percentage,
// for a stat the least or the greatest.
enum Direction { Low = 1, High = 2 };

// Nulls are dropped here because `keep` and `byStat` dereference every entry.
UnitList existing(const UnitLinks& links) {
    auto units = toUnits(links);
    std::erase(units, nullptr);
    return units;
}

UnitList keep(UnitList units, auto test) {
    std::erase_if(units, [&](const UnitPtr& unit) { return !test(*unit); });
    return units;
}

UnitList first(UnitList units) {
    if (!units.empty()) units.resize(1);
    return units;
}

UnitList ofRace(const UnitList& units, std::string_view attribute, std::string_view logLine) {
    Debug::Log(logLine);
    return keep(units, [&](const Unit& unit) { return unit.m_character_attribute == attribute; });
}

// With 30 of 120 health left the share is 25, which fits Low 30 but not High 30. Of those that
// fit, the last in the list is taken, not the weakest or strongest; where none fits, the first
// unit stands in. `units` must not be empty.
UnitList byHealth(const UnitList& units, int direction, int percent) {
    const auto fitting = keep(units, [&](const Unit& unit) {
        const int64_t share = divide(unit.m_character_Current_hp * 100, unit.m_character_final_hp);
        return direction == Low ? share <= percent : share >= percent;
    });
    return {fitting.empty() ? units.front() : fitting.back()};
}

/// Of equals, the first.
UnitList byStat(const UnitList& units, int direction, int64_t CharacterRecord::* stat) {
    const auto value = [&](const UnitPtr& unit) { return (*unit).*stat; };
    // The found element is dereferenced unchecked; `Target_selection_Get` turns empty lists away
    // beforehand.
    return {direction == Low ? *std::ranges::min_element(units, {}, value)
                             : *std::ranges::max_element(units, {}, value)};
}

// Remembered units skip the side filter and the `m_IsActive` test, so the fallen can be among
// them.
UnitList candidates(const Skill_PlayBase& skill, const Devide_skill& part) {
    if (part.devide_skill_target_choice == PreviousTargets) return existing(skill.m_PrevTarget_List_Unit);
    if (part.devide_skill_target_choice == HitByCaster) return existing(skill.m_Unit->m_Attack_Unit);
    auto pool = skill.Target_choice_array_Get(part.devide_skill_target_choice_array, skill.m_Unit->m_Team);
    Debug::LogWarning("배틀: 스킬: 1차 카운트", pool.size());
    return pool;
}

}  // namespace

UnitList Skill_PlayBase::TarGetFind(int Index_) const {
    const Devide_skill& part = *m_List_Devide_skill.at(Index_);
    const auto filter = [&](UnitList units) {
        return Target_choice_Get(std::move(units), part.devide_skill_target_choice, m_Unit->m_Team);
    };
    const auto select = [&](UnitList units) {
        return Target_selection_Get(std::move(units), part.devide_skill_target_selection,
                                    part.devide_skill_target_selection_value_1,
                                    part.devide_skill_target_selection_value_2);
    };
    // A count of 0 sets no limit: pool 3 with choice 8 and no selection rule gives all active
    // opponents. A rule such as `ByHealth` still cuts the result to one.
    if (part.devide_skill_target_count == 0) return select(filter(candidates(*this, part)));

    UnitList targets;
    for (int pass = 0; pass < part.devide_skill_target_count; ++pass) {
        // Earlier picks leave before the filter runs, so that `FirstStanding` or `ByAttack` moves
        // on to another unit. With a count of 3 and two candidates, both picked, the third pass
        // finds nobody left and the loop ends.
        auto left = RemoveTarget(candidates(*this, part), targets);
        if (left.empty()) break;
        left = filter(std::move(left));
        Debug::LogWarning("배틀: 스킬: 2차 카운트", left.size());
        left = select(std::move(left));
        // An empty selection uses up a pass without ending the loop: when `AnyOne` has drawn a
        // unit that is not posing, the next pass draws again.
        if (!left.empty()) targets.push_back(left.front());
    }
    return targets;
}

UnitList Skill_PlayBase::Target_choice_array_Get(int ArrayIndex_, Team Team_) const {
    Debug::Log("배틀: 팀 필터 : ", ArrayIndex_);
    UnitList pool;
    for (const Team team : {Team::PLAYER, Team::ENEMY}) {
        // For an enemy caster, PLAYER comes out as `OtherSide` and ENEMY as `OwnSide`, so 2 takes
        // `m_List_EnemyUnit`.
        if (ArrayIndex_ != Everybody && ArrayIndex_ != (team == Team_ ? OwnSide : OtherSide)) continue;
        for (const auto& unit : existing(team == Team::PLAYER ? m_List_PlayUnit : m_List_EnemyUnit)) {
            if (unit->m_IsActive) pool.push_back(unit);
        }
    }
    return pool;
}

UnitList Skill_PlayBase::Target_choice_Get(UnitList List_Unit_, int choiceIndex_, Team _Team) const {
    Debug::Log("배틀:스킬: 개인 필터 : ", choiceIndex_);
    switch (choiceIndex_) {
        case AnyOne:
            if (List_Unit_.empty()) return {};
            // The size is passed as the upper bound, so this relies on `randomRange` leaving that
            // bound out.
            return {List_Unit_.at(randomRange(0, toInt(List_Unit_.size())))};
        // Like `Attackers`, this ignores the list passed in and so is not bound by the part's
        // side.
        case Caster: return {m_Unit};
        case FirstStanding: return first(keep(List_Unit_, [](const Unit& unit) { return unit.m_IsActive; }));
        case Allies: return keep(List_Unit_, [&](const Unit& unit) { return unit.m_Team == _Team; });
        case Opponents: return keep(List_Unit_, [&](const Unit& unit) { return unit.m_Team != _Team; });
        case Humans: return ofRace(List_Unit_, "100", "타겟 인간종족");
        case Angels: return ofRace(List_Unit_, "101", "타겟 천사종족");
        case Demons: return ofRace(List_Unit_, "102", "타겟 악마종족");
        case Attackers: {
            auto attackers = existing(m_Unit->m_Hit_Unit);
            for (const auto& attacker : attackers) Debug::Log(attacker->m_character_model_name);
            return attackers;
        }
        default: return List_Unit_;
    }
}

UnitList Skill_PlayBase::Target_selection_Get(UnitList List_Unit_, int SelectionIndex_, int Value_, int Value_2) {
    if (List_Unit_.empty()) return {};
    if (SelectionIndex_ == Posing) {
        return first(keep(List_Unit_, [](const Unit& unit) { return unit.m_PoseType != PoseType::NONE; }));
    }
    // With another value this rule cuts nothing, and the list comes back whole further down.
    if (SelectionIndex_ == Burning && Value_ == 1) {
        return first(keep(List_Unit_, [](const Unit& unit) { return hasMarker(unit.m_Dic_DeBuff, "Ignition"); }));
    }
    // Without a direction the numeric rules are off.
    if (Value_ != Low && Value_ != High) return List_Unit_;
    switch (SelectionIndex_) {
        case ByHealth: return byHealth(List_Unit_, Value_, Value_2);
        case ByAttack: return byStat(List_Unit_, Value_, &Unit::m_character_final_attack);
        case ByDefence: return byStat(List_Unit_, Value_, &Unit::m_character_final_defense);
        default: return List_Unit_;
    }
}

UnitList Skill_PlayBase::RemoveTarget(UnitList List_Unit_, const UnitList& Target_List_Unit_) {
    for (const auto& target : Target_List_Unit_) std::erase(List_Unit_, target);
    return List_Unit_;
}
