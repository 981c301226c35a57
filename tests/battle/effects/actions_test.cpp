/*
 * Applies effects through the fixture and compares the HP lost with that of a plain attack, or
 * looks at which buffs and debuffs are left. Many effects work from a hit, so the usual order is
 * to use the effect, strike, then end turns. Effect strengths are mostly shares in
 * ten-thousandths, so 5000 stands for half. Some loops deploy anew to shed earlier damage.
 */
#include "tests/battle/effects/effect_fixture.h"

namespace {

struct Actions : EffectTest {
    /// What the basic attack takes off an enemy without defence.
    const int64_t plain = strike();

    int64_t hp() const { return enemy()->m_character_Current_hp; }
    bool marked(std::string_view marker) const { return hasMarker(enemy()->m_Dic_DeBuff, marker); }
};

}  // namespace

TEST_F(Actions, ABeforeHookRaisesOneHitOnAWeakenedTarget) {
    use({"Attack_156", "50/3000"});
    EXPECT_EQ(strike(), plain);
    // The option asks for a target at 50% HP or less and adds 30% to one hit: at 5000 of 10000 the
    // strike costs plain * 13 / 10, and the next one is plain again.
    enemy()->m_character_Current_hp = 5000;
    use({"Attack_156", "50/3000"});
    EXPECT_EQ(strike(), plain * 13 / 10);
    EXPECT_EQ(strike(), plain);
}

TEST_F(Actions, NextHitHooksFeedOnlyWhatIsStoredForLater) {
    for (const auto& [hook, share] : {std::pair{"Rupture_Attack", 10}, {"Weak_Attack", 15}, {"Counter_Attack", 10}}) {
        deploy();
        use({"Poisoning", "10000"});
        use({hook, "5000", AsAttack});
        EXPECT_EQ(strike(), plain) << hook;
        // The poison repeats the whole hit a turn later. Only Weak_Attack adds its half to that
        // stored amount, giving 15 / 10, while the hit itself stays plain.
        EXPECT_EQ(lossOverTurns(1), plain * share / 10) << hook;
    }
}

TEST_F(Actions, PoisonAndShockTickTheShareOfTheFirstHitAndKillNobody) {
    for (const char* name : {"Poisoning", "Electric_Shock"}) {
        deploy();
        use({name, "5000", AsDebuff, 3});
        EXPECT_EQ(lossOverTurns(1), 0);
        strike();
        use({"Add_Attack", "5000", AsAttack});
        enemy()->m_character_Current_hp = 1;
        // One of the three turns passed before the hit, so two ticks of half the first hit remain,
        // together plain; the later Add_Attack does not alter them. From 1 HP this goes below
        // zero, yet the unit stays active.
        EXPECT_EQ(lossOverTurns(4), plain) << name;
        EXPECT_TRUE(enemy()->m_IsActive && enemy()->m_Dic_DeBuff.empty());
    }
}

TEST_F(Actions, ABombGoesOffOnceUnlessItIsCured) {
    use({"Bomb", "20000", AsDebuff, 1});
    strike();
    EXPECT_EQ(lossOverTurns(1), 0);
    // The bomb costs twice the stored hit a single time, however many turns follow.
    EXPECT_EQ(lossOverTurns(3), 2 * plain);
    use({"Bomb", "20000", AsDebuff, 1});
    strike();
    EXPECT_EQ(lossFrom([&] { use({"Debuff_Cure"}); }) + lossOverTurns(3), 0);
}

TEST_F(Actions, BleedingAndIgnitionEchoEveryHitButTheFirst) {
    use({"Bleeding", "2500"});
    use({"Ignition_resistance", "0", AsBuff}, {enemy(1)});
    // The resistant enemy comes first, so its refusal must not keep the other from burning.
    use({"Ignition", "5000"}, {enemy(1), enemy()});
    EXPECT_TRUE(enemy(1)->m_Dic_DeBuff.empty());
    EXPECT_EQ(strike(), plain);
    EXPECT_EQ(strike(), plain + plain / 4 + plain / 2);
    use({"Ignition_Cure"});
    EXPECT_EQ(strike(), plain + plain / 4);
}

TEST_F(Actions, FrostAndStoneReplaceEachOtherAndBreakAtAHit) {
    for (const char* name : {"Faint", "Stone", "Freezing", "Faint"}) use({name});
    // Freezing took the place of Stone, and the second Faint did not stack.
    EXPECT_EQ(enemy()->m_Dic_DeBuff.size(), 2);
    EXPECT_TRUE(marked("Freezing"));
    strike();
    EXPECT_TRUE(marked("Faint") && !marked("Freezing"));
}

TEST_F(Actions, ALimitATrapAndPerfectEvasionEachStopAnAttack) {
    const SkillPtr attack = addSkill(player(), part());
    for (const auto& [option, onPlayer] : {std::pair{Option{"AttackSkill_Limit", "0", AsDebuff, 0}, true},
                                           {Option{"Trap", "0", AsBuff, 1}, false},
                                           {Option{"Perfect_Evasion", "0", AsBuff, 1}, false}}) {
        use(option, {onPlayer ? player() : enemy()});
        EXPECT_EQ(lossFrom([&] { cast(attack); }), 0) << option.name;
        endTurns(1);
        EXPECT_EQ(lossFrom([&] { cast(attack); }), plain) << option.name;
    }
}

TEST_F(Actions, HealsHaveTheirOwnBasesAndOnlySomeHeedAnInfection) {
    struct Heal {
        Option option;
        int64_t healthy, infected;
    };
    for (const auto& [option, healthy, infected] :
         {Heal{{"HP_Heal", "5000"}, 500, 0}, Heal{{"HP_Heal_62", "5000", AsPassive}, 3000, 0},
          Heal{{"HP_Heal_133", "5000", AsRecovery}, 1000, 1000}, Heal{{"HP_Heal_145", "9000", AsRecovery}, 6000, 6000},
          Heal{{"Vampire", "5000", AsAttack}, 0, 0}}) {
        deploy();
        use({"Infection"}, {enemy(1)});
        // Previous and current HP differ to tell the bases apart: HP_Heal_133 returns half of the
        // 2000 between them, and HP_Heal_145 stops at the 6000 missing from 10000.
        for (const UnitPtr& unit : {enemy(), enemy(1)}) {
            unit->m_character_Prev_hp = 6000;
            unit->m_character_Current_hp = 4000;
        }
        use(option, {enemy(1), enemy()});
        EXPECT_EQ(hp() - 4000, healthy) << option.name;
        EXPECT_EQ(enemy(1)->m_character_Current_hp - 4000, infected) << option.name;
    }
}

TEST_F(Actions, EveryChangeOfHealthReachesTheWidgetAtOnce) {
    const std::pair<const char*, std::function<void()>> changes[]{
        {"heal", [&] { use({"HP_Heal", "5000"}); }},
        {"tick", [&] { endTurns(1); }},
        {"raise", [&] { use({"HP_UP", "1000", AsPassive, 0}); }},
        {"lowering", [&] { use({"HP_DOWN", "2000", AsDebuff, 1}); }},
        {"lowering's end", [&] { endTurns(3); }},
    };
    use({"Poisoning", "5000", AsDebuff, 1});
    strike();
    for (const auto& [what, change] : changes) {
        // Health is lowered without telling the widget, so its figures are stale unless the change
        // refreshes them.
        enemy()->m_character_Current_hp -= 1000;
        change();
        const Unit& unit = *enemy();
        EXPECT_EQ(recorder->shownHealth[unit.m_character_name],
                  concat(unit.m_character_Current_hp, "/", unit.m_character_final_hp))
            << what;
    }
}

TEST_F(Actions, ShieldsShareAPoolThatTheFirstToEndEmpties) {
    // The same template used twice counts once, so 3000 + 2000 make the 5000 checked below. When
    // the one-turn shield ends, the whole pool goes, although the other shield has turns left.
    use(use({"Shield", "30000", AsBuff, 1}));
    use({"Shield", "20000", AsBuff, 3});
    EXPECT_EQ(strike(), 0);
    EXPECT_EQ(enemy()->m_character_final_Shield, 5000 - plain);
    endTurns(1);
    EXPECT_EQ(strike(), plain);
}

TEST_F(Actions, ABuffCureTakesTheOldestAndIsUsedUpByOneThatStays) {
    for (const char* name : {"Taunt", "Debuff_resistance", "Attck_UP"}) use({name, "1000", AsBuff});
    use({"Buff_Cure", "2"});
    EXPECT_EQ(enemy()->m_Dic_Buff.size(), 1);
    use({"Shield", "1000", AsBuff, 0});
    use({"Resilience_Up", "10000", AsBuff});
    use({"Buff_Cure", "9"});
    EXPECT_EQ(enemy()->m_character_final_attack, 1000);
    EXPECT_EQ(enemy()->m_Dic_Buff.size(), 2);
}

TEST_F(Actions, ACounterStanceRepliesToSoManyHits) {
    const SkillPtr reply = addSkill(enemy(), part({{"option_ID_1", 155}}));
    use({"Counter", "2", AsPose, 3}, {enemy(), enemy(1)});
    enemy()->m_Pose_Next_Skill = reply->m_List_Devide_skill.front();
    // Three hits meet a stance good for two replies, and only the first enemy was given a skill to
    // reply with.
    for (int hit = 0; hit < 3; ++hit) {
        use({"Normal_Attck", "0", AsAttack}, {enemy(), enemy(1)});
        run(battle->Situation());
    }
    EXPECT_EQ(player()->m_character_Current_hp, 10000 - 2 * plain);
    EXPECT_EQ(enemy(1)->m_PoseType, PoseType::NONE);
}

TEST_F(Actions, AKillingBlowHeldBackByATriggerStillFellsItsTarget) {
    addSkill(player(), part(on(1439, {{"option_ID_1", 2}, {"option_category_1", 601}})));
    use({"Faint"});
    const UnitPtr victim = enemy();
    victim->m_character_Current_hp = 1;
    use({"Normal_Attck", "0", AsAttack});
    EXPECT_FALSE(victim->m_Dic_Buff.empty());
    EXPECT_FALSE(victim->m_IsActive);
}

TEST_F(Actions, ABeforeHookIsUndoneOnceWhenACriticalHitTriggersAnotherAttack) {
    player()->m_Add_critical_probablility = 100;
    addSkill(player(), part(on(1437)));
    use({"Attack_156", "100/3000"});
    // Earlier events are dropped, so the two counted are the strike and the attack it triggers.
    // Undoing the 30% twice would leave the attack below 1000.
    events();
    strike();
    EXPECT_EQ(events().size(), 2);
    EXPECT_EQ(player()->m_character_final_attack, 1000);
}
