/*
 * Checks the arithmetic of a hit and the order of the events around it. calculate() runs the
 * calculation alone with a scripted draw, and hit() hands a finished damage record to the battle,
 * so each half is tested without the other. Skills go on hero() and monster() before deploy(),
 * numbers on player() and enemy() after it, and events() gives what happened since it was last
 * read.
 */
#include "battle/skill_factory.h"
#include "tests/battle/rules_test.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

struct Hits : RulesTest {
    void SetUp() override {
        insert("parameter", {{"parameter_id", 40},
                             {"parameter_value_1", 2.9},
                             {"parameter_value_2", 1},
                             {"parameter_value_3", 4},
                             {"parameter_value_7", 3000},
                             {"parameter_value_8", 1}});
        duellists({.attack = 1000, .hp = 100000}, {.hp = 100000});
    }

    // The second scripted number must still be there afterwards, which proves that the calculation
    // drew once. randomValue() then takes it, so nothing is left over for the next case.
    Calculation_Damage_ calculate(int draw) {
        service<Random>().script({double(draw), 1});
        const auto hit = std::make_shared<Calculation_Damage_>();
        run(battle->Calculation_Damage(player(), enemy(), false, battle, hit, 0, 0));
        EXPECT_EQ(service<Random>().scriptedLeft(), 1u) << "a calculation draws once";
        randomValue();
        return *hit;
    }

    void hit(int64_t damage, const std::string& skillId = "7-0") {
        const Calculation_Damage_ record{.m_Damage = damage, .m_SkillID = skillId};
        run(battle->Damage(player(), enemy(), std::make_shared<Calculation_Damage_>(record)));
    }

    const UnitPtr& hero() { return battle->m_List_PlayerUnit.at(0); }
    const UnitPtr& monster() { return battle->m_List_EnemyUnit.at(0); }
};

// A defence d leaves 100 / (100 + d) of the damage, and a positive guard does the same to the
// rest: 200 and 50 give 1000 / 3 / 1.5 = 222. Piercing comes off the guard first, so 50 against 50
// lets the full 1000 through.
TEST_F(Hits, DefenceAndGuardScaleTheDamage) {
    const struct {
        int64_t defence, guard, piercing, damage;
    } cases[]{
        {0, 0, 0, 1000},   {100, 0, 0, 500},   {300, 0, 0, 250},   {-1, 0, 0, 2000},
        {0, 50, 0, 666},   {0, 50, 50, 1000},  {0, 50, 100, 2000}, {200, 50, 0, 222},
        {0, 0, 100, 2000}, {0, 0, 300, 2000},  {0, -20, 0, 1000},  {0, -50, 0, 1000},
        {0, -90, 0, 1000}, {0, -100, 0, 2000}, {0, -150, 0, 4000}, {0, -10, -200, 2000},
    };
    deploy();
    for (const auto& each : cases) {
        enemy()->m_character_final_defense = each.defence;
        enemy()->m_character_final_guard_defence = each.guard;
        player()->m_character_final_guard_piercing = each.piercing;
        EXPECT_EQ(calculate(100).m_Damage, each.damage) << each.defence << " " << each.guard << " " << each.piercing;
    }
}

// The base of 20 is multiplied by the attacker's level over the defender's in whole numbers: 29 /
// 10 counts 2 and gives 40, 9 / 10 counts 0. A defender of level 0 counts as 1.
TEST_F(Hits, TheCriticalChanceFollowsStatsAndWholeLevelRatios) {
    const struct {
        int level, defenderLevel;
        int64_t critical, added;
        int chance;
    } cases[]{
        {10, 10, 10, 0, 20},  // (10 + 3 - 3) * 2
        {29, 10, 10, 0, 40},
        {9, 10, 10, 0, 0},
        {9, 10, 10, 7, 7},
        {2, 0, 10, 0, 40},
        {1, 1, 0x80000000 + 15LL, 0, 30},  // wraps
        {1, 1, 0x40000000, 0, 0},          // wraps below 0
    };
    deploy();
    player()->m_character_final_agility = 3.9;
    enemy()->m_character_final_critical_probablility_resistance = 3;
    for (const auto& each : cases) {
        player()->m_Level = each.level;
        enemy()->m_Level = each.defenderLevel;
        player()->m_character_final_critical_probablility = each.critical;
        // The extra 5 is taken off by the defender's 5 below, so both fields are shown to count: 0
        // + 12 - 5 = 7.
        player()->m_Add_critical_probablility = each.added + 5;
        enemy()->m_Add_criticalDef_probablility = 5;
        // A draw equal to the chance is still critical and one above it is not. A chance of 0 is
        // tried with a draw of 1.
        EXPECT_EQ(calculate(std::max(each.chance, 1)).m_Is_Critical, each.chance > 0) << each.chance;
        EXPECT_FALSE(calculate(each.chance + 1).m_Is_Critical) << each.chance;
    }
}

// The factor moves in steps and the cases stand at the edges: up to 50 the damage stays 1000, at
// 51 and 100 it is 2000, at 101 already 4000.
TEST_F(Hits, ACriticalHitMultipliesByAWholeNumberOfAtLeastOne) {
    deploy();
    player()->m_Add_critical_probablility = 100;
    for (const auto [criticalAttack, damage] :
         {std::pair{101, 4000}, {100, 2000}, {51, 2000}, {50, 1000}, {10, 1000}, {0, 1000}}) {
        player()->m_character_final_critical_attack = criticalAttack;
        EXPECT_EQ(calculate(100).m_Damage, damage) << criticalAttack;
    }
}

// Hit and dodge both start at 15, so the lead is the evasion alone. It counts in steps, 34 and 50
// both giving 10, and a negative lead counts as 0. Blindness is added afterwards: 0 + 12 and 30 +
// 5.
TEST_F(Hits, EvasionGrowsWithTheLeadOfDodgeOverHit) {
    const struct {
        int64_t evasion, blindness;
        int chance;
    } cases[]{{150, 0, 30}, {100, 0, 15}, {50, 0, 10}, {34, 0, 10}, {20, 0, 5}, {0, 0, 0}, {-40, 12, 12}, {150, 5, 35}};
    deploy();
    player()->m_character_final_strength = 32;  // 10 to hit
    player()->m_character_final_Hit = 5;
    enemy()->m_character_final_agility = 31;  // 15 to dodge
    for (const auto& each : cases) {
        enemy()->m_character_final_Evasion = each.evasion;
        player()->m_Add_Attack_Success = each.blindness;
        service<Random>().script({double(each.chance), each.chance + 1.0});
        EXPECT_EQ(battle->EvasionChk(player(), enemy(), "attack_skill"), each.chance > 0) << each.evasion;
        EXPECT_FALSE(battle->EvasionChk(player(), enemy(), "attack_skill")) << each.evasion;
    }
    // A buff is not evaded and must not even use up a draw.
    service<Random>().script({1});
    EXPECT_FALSE(battle->EvasionChk(player(), enemy(), "buff_skill"));
    EXPECT_EQ(service<Random>().scriptedLeft(), 1u);
}

// The shield takes what it can and health the rest: 500 against 300 costs 200. A shield below zero
// takes nothing and stays as it is, and a negative amount does not heal.
TEST_F(Hits, TheShieldGoesFirst) {
    const struct {
        int64_t shield, amount, shieldLeft, lost;
    } cases[]{{300, 500, 0, 200}, {600, 500, 100, 0}, {-50, 500, -50, 500}, {10, -5, 10, 0}};
    deploy();
    for (const auto& each : cases) {
        for (const bool direct : {true, false}) {
            enemy()->m_character_Current_hp = 1000;
            enemy()->m_character_final_Shield = each.shield;
            if (direct) hit(each.amount);
            if (!direct) run(battle->Other_Damage(nullptr, enemy(), each.amount));
            EXPECT_EQ(enemy()->m_character_final_Shield, each.shieldLeft);
            EXPECT_EQ(enemy()->m_character_Current_hp, 1000 - each.lost);
        }
    }
}

// A hit of 0 leaves the one-time raise to the next hit, which uses it up. Raises are summed before
// they are applied, so 25 and 50 give 1750 and not 1875, and a sum of -150 percent stops at 0.
TEST_F(Hits, RaisesAddUpAndTheOneTimeRaiseWaitsForARealHit) {
    deploy();
    player()->m_Add_Temp_Percent_Attack = 50;
    hit(0);
    hit(1000);
    player()->m_Add_Percent_Attack = 25;
    hit(1000);
    player()->m_Add_Temp_Percent_Attack = 50;
    hit(1000);
    player()->m_Add_Percent_Attack = player()->m_Add_Temp_Percent_Attack = -75;
    hit(1000);
    EXPECT_THAT(events(), ElementsAre("E0 takes 1500", "E0 takes 1250", "E0 takes 1750", "E0 takes 0"));
}

// The hit comes from 7-0. Ice under 7-1 stays, having the same number before the dash, while 71-0
// breaks, so the whole number must be compared and not its beginning.
TEST_F(Hits, AHitBreaksIceAndStoneOfOtherPartsAndFiresTheStatusTriggers) {
    addSkill(hero(), part(on(14310, {{"target_choice", 5}})));
    addSkill(addCard(hero()), strikeOn(1439, 100, {{"target_choice", 5}}));
    deploy();
    for (const auto& [id, marker] :
         {std::pair{"7-1", "Freezing"}, {"71-0", "Freezing"}, {"8-0", "Stone"}, {"9-0", "Faint"}}) {
        probe(enemy()->m_Dic_DeBuff, id, marker);
    }
    std::string logged;
    const LogListener listener{[&](LogLevel, std::string_view line) { logged.append(line).push_back('\n'); }};
    hit(10);
    EXPECT_THAT(events(), ElementsAre("P0 takes 1000", "P0 takes 2000", "71-0 broken", "8-0 broken", "E0 takes 10"));
    EXPECT_THAT(enemy()->m_Dic_DeBuff.keys(), ElementsAre("7-1", "9-0"));
    // How many debuffs the victim holds, each one's marker and id, then who hit whom.
    EXPECT_THAT(logged, StartsWith("4\nFreezing\n7-1\nFreezing\n71-0\n"));
    EXPECT_THAT(logged, HasSubstr(concat("\nStone\n8-0\nFaint\n9-0\n")));
    EXPECT_THAT(logged, HasSubstr(concat("\n", player()->m_character_name, "\n", enemy()->m_character_name,
                                         "\n배틀: 때린놈 : ")));
}

// Without damage the attacker's part must not count down either, so its 5 stays whole.
TEST_F(Hits, AnEmptyHitFiresOnlyTheVictimsTriggersAndAnEvadedOneNothing) {
    addSkill(hero(), strikeOn(1430, 0, {{"condition_time", 5}}));
    addSkill(monster(), strikeOn(1450, 0));
    deploy();
    hit(0);
    EXPECT_THAT(events(), ElementsAre("P0 takes 100"));
    EXPECT_FALSE(enemy()->m_Is_Hit);
    EXPECT_EQ(hero()->triggerParts("1430").at(0)->m_NeedTurn, 5);
    enemy()->m_Is_PerFect_Evasion = true;
    hit(10);
    EXPECT_THAT(events(), IsEmpty());
}

// A countdown of 2 lets two hits pass and fires at the third. deploy() runs before each hit, so
// the count has to survive it.
TEST_F(Hits, ATriggerWithACountdownFiresAtEveryThirdCriticalHitAcrossBattles) {
    addSkill(hero(), strikeOn(1437, 0, {{"condition_time", 2}}));
    std::vector<int> fired;
    for (int count = 1; count <= 7; ++count) {
        deploy();
        run(battle->Critical_Hit(player(), enemy()));
        if (!events().empty()) fired.push_back(count);
    }
    EXPECT_THAT(fired, ElementsAre(3, 6));
}

// An answer lands before the blow that set it off, so the list reads from the inside out: 2000
// answers the first part's 1000, 1000 answers the second part's 2000, and the 10 comes last. Parts
// that answered themselves would never stop.
TEST_F(Hits, APartAnswersAnotherPartsHitButNotItsOwn) {
    addSkill(hero(), strikeOn(1430, 0));
    addSkill(hero(), strikeOn(1430, 100));
    for (const bool skip : {false, true}) {
        battle->m_Is_Skip = skip;
        deploy();
        hit(10);
        EXPECT_THAT(events(),
                    ElementsAre("E0 takes 2000", "E0 takes 1000", "E0 takes 1000", "E0 takes 2000", "E0 takes 10"));
    }
}

// The first check fells E0 and strikes once. The third finds it already down, yet strikes again
// for its killer, while player(1), who asked in between, gets nothing.
TEST_F(Hits, AFighterFallsOnceAndItsKillerIsAskedAtEveryLaterCheck) {
    const auto rival = addUnit(P);
    addUnit(E, {.hp = 100000});
    addSkill(hero(), strikeOn(1440, 0));
    deploy();
    enemy()->m_character_Current_hp = 0;
    run(battle->Die_Chk_0(player(), E, 0));
    run(battle->Die_Chk_0(player(1), E, 0));
    run(battle->Die_Chk_0(player(), E, 0));

    EXPECT_THAT(events(), ElementsAre("E1 takes 1000", "E1 takes 1000"));
    EXPECT_EQ(battle->m_List_EnemyUnitDeath.size(), 1u);
    EXPECT_THAT(battle->m_List_LiveEnemyUnit_Index, ElementsAre(1));
    EXPECT_EQ(names(toUnits(player()->m_Kill_Unit)), "E0");
    EXPECT_FALSE(player(1)->m_Is_Kill);
    EXPECT_FALSE(enemy()->m_BattleUnit->activeSelf());

    player(1)->m_character_Current_hp = -1;
    run(battle->Die_Chk_0(player(1), P, 1));
    EXPECT_FALSE(player(1)->m_IsActive);
    EXPECT_FALSE(player(1)->m_Is_Kill) << "one's own fall is no kill";
}

// Option 155 starts from the last hit, 400 * 1.5 = 600. With a next hook, option 19 loses its
// raise of 50 percent and option 155 its power-up, and the bonus is added to what the end hook
// gets and not to the blow: 1000 dealt, 1007 handed on.
TEST_F(Hits, EachAttackFeedsTheHooksInItsOwnWay) {
    const struct {
        int option, nextHookBonus;
        bool powerUp;
        int dealt, handedOn;
    } cases[]{
        {1, 0, false, 1000, 1500}, {1, 7, false, 1000, 1007}, {19, 0, false, 1500, 1500}, {19, 7, false, 1000, 1007},
        {19, 0, true, 2750, 2750}, {155, 0, false, 600, 600}, {155, 0, true, 750, 750},   {155, 7, true, 600, 607},
    };
    insert("parameter", {{"parameter_id", 3}, {"parameter_value_4", 2500}});
    deploy();
    player()->m_Last_HitDamage = 400;
    for (const auto& each : cases) {
        probe(enemy()->m_Dic_Skill_Prev, "before")->home = nullptr;
        probe(enemy()->m_Dic_Skill_End, "after");
        if (each.nextHookBonus != 0) {
            probe(enemy()->m_Dic_Skill_Next, "overruled")->Temp_Value = 500;
            probe(enemy()->m_Dic_Skill_Next, "next")->Temp_Value = each.nextHookBonus;
        }
        const auto attack = SkillFactory::createEffect(each.option);
        attack->devide_skill_option_value = "5000";
        attack->m_Unit = player();
        attack->m_Target_Unit = {enemy()};
        attack->SetCallBack_DieChk(Skill_Active::battleDieCheck);
        run(attack->Using(battle, each.powerUp, false));

        EXPECT_THAT(events(), ElementsAre("before prev 5000", "before expired", concat("E0 takes ", each.dealt),
                                          concat("after end ", each.handedOn)))
            << each.option;
        EXPECT_EQ(player()->m_character_final_attack, 1000);
        EXPECT_TRUE(enemy()->m_Dic_Skill_Prev.empty() && enemy()->m_Dic_Skill_Next.empty() &&
                    enemy()->m_Dic_Skill_End.empty());
    }
}

// The broken part is cast while its caster still stands, so its value is what stops it. After the
// fall the plain part deals nothing and 155 still deals the last damage, 40.
TEST_F(Hits, OnlyTheCounterBlowIsDealtByAFallenCasterAndNoneWithABadValue) {
    const auto plain = addSkill(hero(), part({{"option_ID_2", 19}, {"option_value_2", 0}}));
    const auto reply = addSkill(hero(), part({{"option_ID_1", 155}}));
    const auto broken = addSkill(hero(), part({{"option_value_1", "3/2"}}));
    deploy();
    cast(broken);
    player()->m_IsActive = false;
    player()->m_Last_HitDamage = 40;
    cast(plain);
    cast(reply);
    EXPECT_EQ(enemy()->m_character_Current_hp, 100000 - 40);
}

}  // namespace
