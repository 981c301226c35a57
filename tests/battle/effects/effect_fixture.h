/*
 * Sets up a small battle in which single effects are created by name, applied and measured. An
 * Option describes the effect, make turns it into a template, use runs it on its targets, and
 * lossFrom tells what an action cost the first enemy in HP. The constructor already deploys the
 * battle, so members of derived fixtures can strike while they are initialised.
 */
#pragma once

#include <gmock/gmock.h>

#include "battle/skill_factory.h"
#include "tests/support/game/battle_fixture.h"

constexpr const char *AsBuff = "buff_skill", *AsDebuff = "debuff_skill", *AsPassive = "passive_skill",
                     *AsPose = "pose_skill", *AsAttack = "attack_skill", *AsRecovery = "recovery_skill";

/// One player against two enemies, each with 1000 attack, no defence and 10000 HP, at account level 40.
struct EffectTest : testing::Test, BattleFixture {
    struct Option {
        std::string name, value = "0", category = AsDebuff;
        // The chance counts in ten-thousandths, so 10000 is certain.
        int turns = 2, limit = 0, chance = 10000;
    };

    EffectTest() {
        userData().m_Info.user_level = 40;
        for (const Team team : {Team::PLAYER, Team::ENEMY, Team::ENEMY}) addUnit(team, {1000, 0, 10000});
        deploy();
    }

    /// A template of a part of its own, cast by the player.
    EffectPtr make(const Option& option) {
        const EffectPtr effect = SkillFactory::createEffect(option.name);
        // An unknown name fails here instead of passing as an effect that does nothing, so
        // spellings such as Normal_Attck must be kept.
        if (!effect) throw std::runtime_error("no effect " + option.name);
        // The number grows with the list, which gives each template an ID of its own; using one
        // template twice repeats the same ID.
        effect->Skill_ID = concat(1000 + m_templates.size(), "-0");
        effect->devide_skill_option_value = option.value;
        effect->devide_skill_option_category = option.category;
        effect->devide_skill_condition_abide_time = option.turns;
        effect->devide_skill_overlap_type_ID = option.limit;
        effect->devide_skill_option_probability = option.chance;
        effect->m_Unit = player();
        effect->SetCallBack_DieChk(Skill_Active::battleDieCheck);
        return m_templates.emplace_back(effect);
    }
    /// On the first enemy, unless targets are named.
    EffectPtr use(const EffectPtr& effect, const UnitList& targets = {}) {
        effect->m_Target_Unit = toLinks(targets.empty() ? UnitList{enemy()} : targets);
        run(effect->Using(battle, false, false));
        return effect;
    }
    EffectPtr use(const Option& option, const UnitList& targets = {}) { return use(make(option), targets); }

    void endTurns(int count) {
        for (int turn = 0; turn < count; ++turn) run(battle->Buff_DeBuff_Chk());
    }
    /// The HP that the first enemy loses meanwhile.
    int64_t lossFrom(const std::function<void()>& action) const {
        const UnitPtr victim = enemy();
        // Healing during the action makes the result negative.
        const int64_t before = victim->m_character_Current_hp;
        action();
        return before - victim->m_character_Current_hp;
    }
    int64_t strike() {
        return lossFrom([this] { use({"Normal_Attck", "0", AsAttack}); });
    }
    int64_t lossOverTurns(int count) {
        return lossFrom([&] { endTurns(count); });
    }

private:
    std::vector<EffectPtr> m_templates;
};
