/*
 * Casts effects that raise, lower, drain or swap number fields of a Unit and checks the numbers
 * after each cast and again as turns end. Many single effects are rows of one table, whose test
 * deploys anew, sets the watched field, casts one effect repeatedly and then ends four turns. The
 * other tests deal with results that hang on another unit, a flag or the order of casts.
 */
#include "tests/battle/effects/effect_fixture.h"

namespace {

using Modifiers = EffectTest;
using Stat = int64_t Unit::*;

constexpr Stat Attack = &Unit::m_character_final_attack, Defence = &Unit::m_character_final_defense;
constexpr Stat MaxHp = &Unit::m_character_final_hp, CriticalAttack = &Unit::m_character_final_critical_attack;
constexpr Stat CriticalChance = &Unit::m_character_final_critical_probablility;
constexpr Stat GuardDefence = &Unit::m_character_final_guard_defence;
constexpr Stat Piercing = &Unit::m_character_final_guard_piercing, BasePiercing = &Unit::m_character_guard_piercing;

// Turn ends count from 1, so 0 is no real one. The check still tests for it first, because each
// turn is >= 0.
constexpr int Never = 0;

// One effect watched on one field. There is one cast fewer than values, as the first is the
// starting number: {1000, 1100, 1210, 1331, 1331} means four casts.
struct Case {
    EffectTest::Option option;
    Stat stat;
    /// At first, and after each cast.
    std::vector<int64_t> values;
    /// The turn end at which the first value is back.
    int endsAt;
};

// Plain percentages count in ten-thousandths, and the amount is cut to a whole number before it is
// applied: 1500 on 1234 is 185.1, so 185 goes and 1049 stays. Most level variants drop what is
// below a hundred and count 40 for each hundred: 199 adds 40 to a defence of 500, and 250 as a
// buff makes 80 percent, so 2500 becomes 4500. Two equal numbers in a row mark a cast that changes
// nothing, for instance Attck_UP cast as a debuff.
const std::vector<Case> Cases{
    {{"Attck_UP", "1000", AsBuff, 2, 2}, Attack, {1000, 1100, 1210, 1331, 1331}, 2},
    {{"Attck_UP", "1000", AsBuff, 0}, Attack, {16777217, 18454938, 18454938}, Never},
    {{"Attck_UP", "1500", AsDebuff}, Attack, {1234, 1234}, 1},
    {{"Attack_DOWN", "1500"}, Attack, {1234, 1049}, 3},
    {{"Attack_level_UP", "1000", AsDebuff, 1, 2}, Attack, {5000, 5400, 5800, 6600, 6600}, 2},
    {{"Attack_Percent_level_UP", "250", AsBuff, 1, 1}, Attack, {2500, 4500, 8100}, 1},
    {{"Attack_Percent_level_UP", "250", AsPassive, 0, 2}, Attack, {2500, 2580, 2660, 2820}, Never},
    {{"Attack_157", "2/2/500", AsPassive, 0, 5}, Attack, {1000, 1050, 1050}, Never},
    {{"Attack_157", "3/2/500", AsPassive}, Attack, {1000, 1000}, 1},
    {{"Imprisonment", "2000", AsDebuff, 1, 1}, Attack, {1000, 800, 640, 640}, 2},
    {{"DEF_UP", "1000", AsBuff, 3, 2}, Defence, {1000, 1100, 1210, 1331}, 3},
    {{"DEF_UP", "1000", AsPassive, 0, 2}, Defence, {1000, 1100, 1210, 1210}, Never},
    {{"DEF_UP", "5000", AsPose, 2, 2}, Defence, {1000, 1500, 1500}, 2},
    {{"DEF_UP_129", "200", AsBuff}, Defence, {300, 500}, 2},
    {{"DEF_UP_131", "5000", AsBuff}, Defence, {300, 450}, 2},
    {{"DEF_UP_146", "5000", AsBuff}, Defence, {300, 800}, 2},
    {{"DEF_DOWN", "1000", AsDebuff, 1, 1}, Defence, {1000, 900, 810, 810}, 2},
    {{"DEF_DOWN", "1000", AsDebuff, 0}, Defence, {1000, 900}, Never},
    {{"Def_level_UP", "199", AsBuff, 1, 1}, Defence, {500, 540, 580}, 1},
    {{"Def_level_DOWN", "150", AsBuff, 2, 1}, Defence, {500, 460, 420, 420}, 2},
    {{"HP_UP", "1000", AsPassive, 0, 1}, MaxHp, {1000, 1100, 1210, 1210}, Never},
    {{"HP_DOWN", "2000", AsDebuff, 1, 3}, MaxHp, {1000, 800, 800}, 2},
    {{"HP_level_UP", "1000", AsPassive}, MaxHp, {3000, 3400}, Never},
    {{"Critical_UP", "2000", AsBuff, 3, 1}, &Unit::m_character_critical_probablility, {1500, 1800}, 1},
    {{"Critical_UP", "2000", AsBuff, 3, 1}, &Unit::m_character_critical_probablility, {1500, 1800, 2160}, 3},
    {{"Critical_DOWN", "2000", AsAttack, 3, 1}, &Unit::m_character_critical_probablility, {1500, 1200, 1200}, 1},
    {{"Critical_140", "150", AsPassive, 0, 1}, CriticalChance, {0, 40, 80, 80}, Never},
    {{"Spirit_158", "2/1000", AsPassive}, CriticalChance, {500, 500, 550, 550, 605}, Never},
    {{"CriticalDef_UP", "1550", AsBuff, 3}, &Unit::m_Add_criticalDef_probablility, {0, 15, 15}, 1},
    {{"Critical_Damage_UP", "1000", AsPassive, 0, 2}, CriticalAttack, {1000, 1100, 1210, 1210}, Never},
    {{"Critical_Damage_DOWN", "1000", AsBuff, 0}, CriticalAttack, {1000, 1000}, 1},
    {{"Critical_Damage_Percent_level_UP", "250"}, CriticalAttack, {2500, 4500}, 3},
    {{"Critical_def_level_UP", "250"}, &Unit::m_character_final_critical_attack_defense, {5, 85}, 3},
    {{"Guard_Defence_UP", "1000", AsPassive, 0, 1}, GuardDefence, {1000, 1100, 1210, 1210}, Never},
    {{"Guard_Defence_Percent_DOWN", "1000", AsDebuff, 2, 1}, GuardDefence, {1000, 900, 810, 810}, 3},
    {{"Guard_probablility_UP", "2500", AsBuff}, &Unit::m_character_final_guard_probablility, {10, 12}, 2},
    {{"Guard_Percent_level_UP", "150/20", AsBuff, 1, 1}, &Unit::m_Add_Guard_Percent, {0, 40, 80}, 1},
    {{"Guard_Piercing_UP", "3", AsPassive}, Piercing, {0, 120}, Never},
    {{"Guard_Piercing_level_UP", "1500", AsBuff, 1, 1}, Piercing, {1000, 1150, 1322}, 1},
    {{"Guard_Piercing_Percent_level_UP", "150/3", AsBuff}, Piercing, {1000, 1400}, 2},
    {{"Piercing_UP", "1000", AsBuff, 3, 3}, BasePiercing, {100, 110, 110}, 1},
    {{"Piercing_DOWN", "1000", AsPassive, 3}, BasePiercing, {100, 90}, 1},
    {{"Damage_Dropped", "39999", AsBuff}, &Unit::m_Damage_Dropped, {0, 3}, 2},
    {{"Damage_Percent_UP", "2050/3", AsBuff, 2, 1}, &Unit::m_Add_Percent_Attack, {0, 20, 40, 40}, 2},
    {{"Damage_Percent_level_UP", "250", AsAttack}, &Unit::m_Add_Temp_Percent_Attack, {0, 80, 160}, Never},
    {{"Dark", "1500", AsDebuff, 1, 1}, &Unit::m_Add_Attack_Success, {0, -15, -30, -30}, 2},
};

}  // namespace

TEST_F(Modifiers, AmountsStackAndExpire) {
    for (const auto& [option, stat, values, endsAt] : Cases) {
        SCOPED_TRACE(concat(option.name, " ", option.category, " ", option.value));
        deploy();
        int64_t& value = (*enemy()).*stat;
        value = values.front();
        const EffectPtr effect = make(option);
        for (const int64_t expected : std::span(values).subspan(1)) {
            use(effect);
            EXPECT_EQ(value, expected);
        }
        // Four turns go past the latest end in the table, so a removal done twice would show. With
        // endsAt 2 the first check expects the last value and the others the first one.
        for (int turn = 1; turn <= 4; ++turn) {
            endTurns(1);
            EXPECT_EQ(value, endsAt != Never && turn >= endsAt ? values.front() : values.back()) << "turn " << turn;
        }
    }
}

// Attack gains 15 percent of the caster's defence, 1000 + 300, and the resistance loses half of
// the caster's critical value. The last effect takes a tenth of each felled unit's present attack,
// 130 + 100.
TEST_F(Modifiers, SomeTakeTheirAmountFromAnotherUnit) {
    player()->m_character_final_defense = 2000;
    player()->m_character_final_critical_probablility = 3000;
    use({"Def_per_Attect_UP", "1500", AsPassive});
    use({"Critical_Resistance_DOWN", "5000", AsPassive});
    EXPECT_EQ(enemy()->m_character_final_attack, 1300);
    EXPECT_EQ(enemy()->m_character_final_critical_probablility_resistance, -1500);
    player()->m_Kill_Unit = toLinks({enemy(), enemy(1)});
    use({"Attck_UP_135", "1000", AsBuff}, {player()});
    EXPECT_EQ(player()->m_character_final_attack, 1230);
}

// A chance of 5000 is 50 percent and is drawn for each target apart: 51 fails and 50 passes.
TEST_F(Modifiers, GatesJudgeEachTargetAndEvasionDelaysSomeRemovals) {
    service<Random>().script({51, 50});
    use({"Def_level_UP", "100", AsBuff, 2, 0, 5000}, {enemy(), enemy(1)});
    EXPECT_EQ(enemy()->m_character_final_defense, 0);
    EXPECT_EQ(enemy(1)->m_character_final_defense, 40);

    // After three turn ends the 20 percent cut is still there, although in the table a cut cast
    // for one turn is gone at the second. It goes at the first turn end after the flag is cleared.
    enemy()->m_Is_PerFect_Evasion = true;
    use({"Attck_UP", "5000", AsBuff});
    use({"Imprisonment", "2000", AsDebuff, 1});
    endTurns(3);
    EXPECT_EQ(enemy()->m_character_final_attack, 800);
    enemy()->m_Is_PerFect_Evasion = false;
    endTurns(1);
    EXPECT_EQ(enemy()->m_character_final_attack, 1000);
}

// The caster gains the sum of both losses, 100 + 100, and loses it a turn before the targets
// recover. So the second cast finds 900 on the target, moves 90 and leaves 810.
TEST_F(Modifiers, ADrainOnSeveralTargetsIsGivenBackWholeAndMayOutliveItsGain) {
    const EffectPtr drain = use({"Attack_Drain", "1000", AsDebuff, 1, 2}, {enemy(), enemy(1)});
    EXPECT_EQ(player()->m_character_final_attack, 1200);
    endTurns(1);
    EXPECT_EQ(player()->m_character_final_attack, 1000);
    use(drain);
    EXPECT_EQ(player()->m_character_final_attack, 1090);
    EXPECT_EQ(enemy()->m_character_final_attack, 810);
    endTurns(2);
    for (const UnitPtr& unit : {player(), enemy(), enemy(1)}) EXPECT_EQ(unit->m_character_final_attack, 1000);

    enemy()->m_character_final_defense = 1000;
    // The inner call gives back the effect it cast, and the outer one casts it again. The second
    // gain is 81, a tenth of 810, where the attack drain above gave 90.
    use(use({"Def_Drain", "1000", AsDebuff, 1, 1}));
    EXPECT_EQ(player()->m_character_final_defense, 100 + 81);
}

// The raise is half of the swapped attack, 200 + 100. That 100 must leave the right field again,
// or the old pair of 1000 and 200 would not come back.
TEST_F(Modifiers, ASwapKeepsWhatOtherEffectsChangedMeanwhile) {
    enemy()->m_character_final_defense = 200;
    use({"Atk_Def_Change", "0", AsDebuff, 0});
    use({"Attck_UP", "5000", AsBuff, 2});
    EXPECT_EQ(enemy()->m_character_final_attack, 300);
    EXPECT_EQ(enemy()->m_character_final_defense, 1000);
    endTurns(2);
    EXPECT_EQ(enemy()->m_character_final_attack, 1000);
    EXPECT_EQ(enemy()->m_character_final_defense, 200);
}

// The second stance counts from 100 and gives 120; on top of the first one's 150 it would give
// 180.
TEST_F(Modifiers, ANewStanceEndsTheOldOneButKeepsTheReply) {
    enemy()->m_character_final_defense = 100;
    const auto reply = addSkill(enemy(), part())->m_List_Devide_skill.front();
    use({"DEF_UP", "5000", AsPose});
    // Set after the first stance, so that two changes of stance have to leave it alone.
    enemy()->m_Pose_Next_Skill = reply;
    use({"DEF_UP", "2000", AsPose});
    EXPECT_EQ(enemy()->m_character_final_defense, 120);
    use({"Counter", "2", AsPose});
    EXPECT_EQ(enemy()->m_character_final_defense, 100);
    EXPECT_EQ(enemy()->m_PoseType, PoseType::COUNTER);
    EXPECT_TRUE(enemy()->m_Pose_Next_Skill);
}

TEST_F(Modifiers, AGaugeBelowZeroStillLetsTheSpiritsAct) {
    player()->m_SpiritBoard->m_Basic_Spirit_Gauge = 1;
    use({"Spirit_point_del", "2"}, {player()});
    use({"Spirit_Gauge_DOWN", "5", AsPassive}, {player()});
    EXPECT_EQ(player()->m_SpiritBoard->m_Basic_Spirit_Gauge, -2);
    BattleUnit& view = *player()->m_BattleUnit;
    view.m_Spirit_Gauge = 0;
    view.SetSpirit_Gauge();
    EXPECT_EQ(view.m_Spirit_Gauge, 0);
}

// Each value that cannot be used costs one warning and no health, and leaves nothing in the four
// collections checked at the end.
TEST_F(Modifiers, AnUnusableValueSkipsTheEffectWithAWarning) {
    int warnings = 0;
    const LogListener listener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    const std::vector<Option> unusable{{"Attck_UP", "lots", AsBuff},
                                       {"Attack_157", "1/0/500", AsPassive},
                                       {"Spirit_158", "0/1", AsPassive},
                                       {"Attack_156", "100"},
                                       {"Poisoning", ""},
                                       {"Normal_Attck", "1.5", AsAttack}};
    for (const Option& option : unusable) EXPECT_EQ(lossFrom([&] { use(option); }), 0);
    EXPECT_EQ(warnings, 6);
    for (const auto shelf : {&Unit::m_Dic_Buff, &Unit::m_Dic_DeBuff, &Unit::m_Dic_Passive, &Unit::m_Dic_Skill_Prev})
        EXPECT_TRUE(((*enemy()).*shelf).empty());
}
