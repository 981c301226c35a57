/*
 * Supplies the battle rule tests with a recording effect, a fixture and builders for triggers and
 * duelling fighters. Probes write to the same event list as the battle's recorder, so a test can
 * check effects and casts in one sequence. Units and skills are added first and deployed
 * afterwards by the test itself.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/support/game/battle_fixture.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// An effect that only notes what is done to it.
struct Probe : Skill_Active {
    Routine doUsing(Runner, bool, bool) override { co_return; }
    void OnRemove(bool artificial) override {
        note(artificial ? "broken" : "expired");
        // Comes after the note, since the map may hold the last reference to this probe and
        // erasing it would then destroy it.
        if (home) home->erase(Skill_ID);
    }
    void Skill_Prev(int value) override { note(concat("prev ", value)); }
    int64_t Skill_Next(Calculation_Damage_& hit, bool) override { return hit.m_Damage + Temp_Value; }
    void Skill_End(int64_t amount) override { note(concat("end ", amount)); }
    Routine Active(Runner, bool) override {
        note("ticks");
        if (onTick) onTick();
        co_await nextFrame();
    }
    void note(const std::string& what) const { log->push_back(concat(Skill_ID, " ", what)); }

    std::vector<std::string>* log = nullptr;
    EffectMap* home = nullptr;
    Action onTick;
};

/// Any logged error fails the test.
struct RulesTest : testing::Test, BattleFixture {
    static constexpr Team P = Team::PLAYER, E = Team::ENEMY;
    static constexpr int BuffType = 601, PoseType_ = 604;

    // Registers the probe under its id, replacing one already there. The probe keeps a plain
    // pointer to the map, so the map must still exist when the effect is removed.
    std::shared_ptr<Probe> probe(EffectMap& map, const std::string& id, const std::string& marker = "", int turns = 9) {
        auto effect = std::make_shared<Probe>();
        effect->Skill_ID = id;
        effect->Skill_Option_Id = marker;
        effect->Current_time = turns;
        effect->log = &recorder->events;
        effect->home = &map;
        map[id] = effect;
        return effect;
    }

    /// A trigger part that hits the first opponent with its owner's attack raised by this many percent.
    std::string strikeOn(int key, int percent, JsonObject columns = {}) {
        columns["option_ID_1"] = 19;
        // Stored in hundredths of a percent: -50 becomes -5000, so an attack of 1000 deals 500,
        // and 0 strikes with the plain attack.
        columns["option_value_1"] = percent * 100;
        return part(on(key, std::move(columns)));
    }

    /// One fighter a side with a basic attack each; not yet deployed.
    std::pair<UnitPtr, UnitPtr> duellists(Stats player = {}, Stats enemy = {}) {
        // Braces fix the order of evaluation, so the player's unit is added before the enemy's.
        std::pair units{addUnit(P, player), addUnit(E, enemy)};
        addSkill(units.first, part());
        addSkill(units.second, part());
        return units;
    }

    static SkillPtr firstSkill(const UnitPtr& unit) { return unit->m_List_Active_Skill.at(0); }

    static std::string names(const UnitList& units) {
        std::string text;
        for (const auto& unit : units) text += (text.empty() ? "" : " ") + unit->m_character_name;
        return text;
    }

    LogListener errors{[](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) ADD_FAILURE() << line;
    }};
};
