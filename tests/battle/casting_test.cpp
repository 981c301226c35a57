/*
 * Checks how a skill picks its targets and what a cast does, with units named by side and
 * position, such as P0 or E1. The first fixture fills in the fields of one skill part and compares
 * the names that TarGetFind returns. The second leaves deployment to its tests, which add their
 * skills first, then cast and compare the events. Reading the events also empties them, so a later
 * check sees just what came after the earlier one.
 */
#include "engine/core/strings.h"
#include "tests/battle/rules_test.h"

namespace {

struct Targeting : RulesTest {
    struct Case {
        int pool, filter, count, rule, value, limit;
        std::string targets;
    };

    /// P0 casts. E3 has fallen.
    void SetUp() override {
        addUnit(P)->m_character_attribute = "100";
        addUnit(P)->m_character_attribute = "101";
        addUnit(E, {.attack = 50, .defence = 30})->m_character_attribute = "102";
        addUnit(E, {.attack = 90, .defence = 10})->m_character_attribute = "100";
        addUnit(E, {.attack = 90, .defence = 10});
        addUnit(E, {.attack = 999});
        skill = addSkill(battle->m_List_PlayerUnit[0], part());
        deploy();
        enemy(0)->m_character_Current_hp = 250;
        enemy(1)->m_character_Current_hp = 600;
        skill->m_List_PlayUnit = toLinks(battle->Get_LiveUnit(P));
        skill->m_List_EnemyUnit = toLinks(battle->Get_LiveUnit(E));
        // E3 falls after the lists are linked, so it is still in the skill's enemy list and the
        // search has to drop it. Its attack of 999 would otherwise win rule 51, where E1 with 90
        // is expected.
        enemy(3)->m_IsActive = false;
    }

    void check(const Case& each) {
        Devide_skill& rule = *skill->m_List_Devide_skill[0];
        rule.devide_skill_target_choice_array = each.pool;
        rule.devide_skill_target_choice = each.filter;
        rule.devide_skill_target_count = each.count;
        rule.devide_skill_target_selection = each.rule;
        rule.devide_skill_target_selection_value_1 = each.value;
        rule.devide_skill_target_selection_value_2 = each.limit;
        EXPECT_EQ(names(skill->TarGetFind(0)), each.targets)
            << fmt::format("{} {} {} {} {} {}", each.pool, each.filter, each.count, each.rule, each.value, each.limit);
    }

    SkillPtr skill;
};

TEST_F(Targeting, PoolsFiltersAndRules) {
    // These records feed filters that answer from memory and not from the pool: filter 11 gives E2
    // E0 in the stored order even though pool 2 holds the players, filter 23 gives the unit in
    // m_Hit_Unit, and filter 14 the previous target.
    enemy(1)->m_PoseType = PoseType::DEF;
    probe(enemy(2)->m_Dic_DeBuff, "1-0", "Ignition");
    player()->m_Attack_Unit = {enemy(2), enemy(0)};
    player()->m_Hit_Unit = {enemy(1)};
    skill->m_PrevTarget_List_Unit = {player(1)};
    // A count of 0 takes the whole pool in the plain rows, but a single unit where rules 51 and 52
    // rank by value 1 or 2. Filter 5 gives the caster once per counted target, so count 2 in pool
    // 3 yields P0 P0. Under rule 50 a limit of 30 finds E0 with 250 HP, while 60 finds E1 with 600
    // ahead of E0.
    const Case cases[]{
        {1, 0, 0, 0, 0, 0, "P0 P1 E0 E1 E2"},
        {2, 0, 0, 0, 0, 0, "P0 P1"},
        {3, 0, 0, 0, 0, 0, "E0 E1 E2"},
        {4, 0, 0, 0, 0, 0, ""},
        {3, 0, 2, 0, 0, 0, "E0 E1"},
        {3, 5, 2, 0, 0, 0, "P0 P0"},
        {0, 5, 0, 0, 0, 0, "P0"},
        {0, 5, 1, 0, 0, 0, ""},
        {3, 6, 0, 0, 0, 0, "E0"},
        {1, 7, 0, 0, 0, 0, "P0 P1"},
        {1, 8, 0, 0, 0, 0, "E0 E1 E2"},
        {2, 11, 0, 0, 0, 0, "E2 E0"},
        {3, 14, 0, 0, 0, 0, "P1"},
        {1, 20, 0, 0, 0, 0, "P0 E1"},
        {1, 21, 0, 0, 0, 0, "P1"},
        {1, 22, 0, 0, 0, 0, "E0"},
        {2, 23, 0, 0, 0, 0, "E1"},
        {3, 0, 0, 50, 1, 30, "E0"},
        {3, 0, 0, 50, 1, 60, "E1"},
        {3, 0, 0, 50, 1, 10, "E0"},
        {3, 0, 2, 50, 2, 50, "E2 E1"},
        {3, 0, 0, 51, 2, 0, "E1"},
        {3, 0, 0, 51, 1, 0, "E0"},
        {3, 0, 0, 52, 2, 0, "E0"},
        {3, 0, 9, 52, 1, 0, "E1 E2 E0"},
        {3, 0, 0, 51, 3, 0, "E0 E1 E2"},
        {3, 0, 0, 58, 0, 0, "E1"},
        {2, 0, 0, 58, 0, 0, ""},
        {3, 0, 2, 60, 1, 0, "E2"},
        {3, 0, 0, 60, 2, 0, "E0 E1 E2"},
    };
    for (const Case& each : cases) check(each);
}

TEST_F(Targeting, RandomTargetsDifferAndTakeOneDrawEach) {
    // Five are wanted but three enemies live. Draw 2 picks E2, then 0 picks E0 and 0 picks E1 from
    // those that remain, which leaves the fourth draw unused.
    service<Random>().script({2, 0, 0, 0});
    check({3, 4, 5, 0, 0, 0, "E2 E0 E1"});
    EXPECT_EQ(service<Random>().scriptedLeft(), 1u);
}

TEST_F(Targeting, TheNextBattleForgetsThePreviousTargets) {
    // The old enemy is held here, so an empty answer comes from the forgotten list and not from a
    // unit that is gone.
    const auto old = enemy();
    skill->m_PrevTarget_List_Unit = {old};
    deploy();
    check({3, 14, 0, 0, 0, 0, ""});
}

TEST_F(Targeting, TheLiveUnitsOfASideAreASnapshotAndAnotherTeamHasNone) {
    const auto players = battle->Get_LiveUnit(P);
    EXPECT_EQ(names(players), "P0 P1");
    // E3 is listed although it is inactive: this list does not look at m_IsActive, TarGetFind
    // does.
    EXPECT_EQ(names(battle->Get_LiveUnit(E)), "E0 E1 E2 E3");
    EXPECT_EQ(names(battle->Get_LiveUnit(Unit::Team(2))), "");
    battle->m_List_LivePlayerUnit_Index.clear();
    EXPECT_EQ(names(players), "P0 P1");
}

struct Casting : RulesTest {
    UnitPtr hero = addUnit(P), monster = addUnit(E), second = addUnit(E);
};

TEST_F(Casting, DrawsComeAsTargetsThenEvasionsThenCriticals) {
    const auto skill = addSkill(hero, part({{"target_choice", 4}, {"target_count", 2}}));
    deploy();
    player()->m_Add_Attack_Success = 10;
    std::vector<double> bounds;
    const std::array<double, 5> results{1, 0, 10, 11, 50};
    // The source records the upper bound of each draw. Bounds 2 and 1 are the enemies left to
    // choose from, then come two evasion rolls and a single critical roll, as the enemy that
    // evades needs none. A sixth draw would make at() throw.
    service<Random>().setSource([&](double, double high) {
        bounds.push_back(high);
        return results.at(bounds.size() - 1);
    });
    cast(skill);
    EXPECT_THAT(bounds, ElementsAre(2, 1, 101, 101, 101));
    EXPECT_THAT(events(), ElementsAre("P0 casts 1", "E0 takes 100"));
    EXPECT_TRUE(enemy(1)->m_Is_PerFect_Evasion) << "until the next full cast reaches it";
}

TEST_F(Casting, ReactionsComeFirstEffectsRunBackwardsAndOnlyTheFirstPartOpensTheCutIn) {
    const auto opening = part({{"option_ID_2", 19}, {"option_value_2", 5000}});
    const auto skill = addSkill(hero, opening + "/" + part({{"target_choice", 14}}));
    addSkill(hero, strikeOn(1460, 100, {{"condition_time", 1}}));
    addSkill(addCard(hero), strikeOn(1460, 200, {{"condition_time", 1}}));
    addSkill(monster, strikeOn(1470, -50));
    deploy();
    enemy()->m_character_Current_hp = 5000;
    cast(skill);
    // The monster's 50 lands before the cast is logged and again before the last strike, once for
    // each part, while the cast is logged once as 1/2.
    EXPECT_THAT(events(), ElementsAre("P0 takes 50", "P0 casts 1/2", "E0 takes 150", "E0 takes 100", "E0 takes 200",
                                      "E0 takes 300", "P0 takes 50", "E0 takes 100"));
    EXPECT_TRUE(player()->m_BattleUnit->activeSelf() && enemy()->m_BattleUnit->activeSelf());
}

// The caster's debuffs are walked in their order, and the first limit that stops the skill ends the walk.
TEST_F(Casting, LimitsBlockSkillsByTheirFirstPartAndEachAttackLimitMetIsLogged) {
    const auto attack = addSkill(hero, part());
    const auto buff = addSkill(hero, part({{"type", BuffType}}));
    const auto pose = addSkill(hero, part({{"type", PoseType_}}));
    const std::string Attack = "AttackSkill_Limit", Pose = "PoseSkill_Limit";
    struct Case {
        std::vector<std::string> limits;
        SkillPtr skill;
        bool blocked;
        int logged;
    };
    // With Pose before Attack, the pose skill stops at the first entry and nothing is logged; in
    // the other order one line appears before the stop. The buff skill passes both limits, yet two
    // attack limits still log two lines.
    const Case cases[]{
        {{Attack}, attack, true, 1},         {{Attack}, buff, false, 1},         {{Attack}, pose, false, 1},
        {{Pose}, attack, false, 0},          {{Pose}, buff, false, 0},           {{Pose}, pose, true, 0},
        {{Attack, Attack}, attack, true, 1}, {{Attack, Attack}, buff, false, 2}, {{Pose, Attack}, pose, true, 0},
        {{Pose, Attack}, attack, true, 1},   {{Attack, Pose}, pose, true, 1},
    };
    std::vector<std::string> lines;
    const LogListener listener{[&](LogLevel, std::string_view line) { lines.emplace_back(line); }};
    for (const Case& each : cases) {
        deploy();
        // The keys 9-0 and 10-0 keep the limits apart, and the walk follows insertion: sorted as
        // text, 10-0 would come first.
        for (size_t i = 0; i < each.limits.size(); ++i)
            probe(player()->m_Dic_DeBuff, concat(9 + i, "-0"), each.limits[i]);
        lines.clear();
        cast(each.skill);
        const std::string trace = concat(join(each.limits, " "), " against ", each.skill->type());
        EXPECT_EQ(events().empty(), each.blocked) << trace;
        EXPECT_EQ(std::ranges::count(lines, concat("이거 안나옴? : ", each.skill->type())), each.logged) << trace;
    }
}

TEST_F(Casting, TheCastersViewIsLoggedAsAWarningWhileItStillShows) {
    const auto skill = addSkill(hero, part());
    deploy();
    const Ref<BattleUnit> view = player()->m_BattleUnit;
    std::vector<std::pair<std::string, bool>> warnings;
    // Visibility is read at the moment of the log line, because a check after the cast could not
    // tell what was true then.
    const LogListener listener{[&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning && line == view->node()->name) warnings.emplace_back(line, view->activeSelf());
    }};
    cast(skill);
    EXPECT_THAT(warnings, ElementsAre(std::pair(view->node()->name, true)));
}

TEST_F(Casting, ThePartAfterAPoseIsKeptAsItsReply) {
    std::string key = part({{"type", PoseType_}, {"option_ID_1", 0}});
    for (int i = 0; i < 2; ++i) key += "/" + part();
    const auto skill = addSkill(hero, key);
    deploy();
    cast(skill);
    EXPECT_THAT(events(), ElementsAre("P0 casts 1/2/3"));
    EXPECT_EQ(player()->m_Pose_Next_Skill, skill->m_List_Devide_skill[1]);
}

TEST_F(Casting, ATrapStopsThePartAtItsHoldersPositionAndPerfectEvasionEvenABuff) {
    const auto all = part({{"target_choice", 0}});
    const auto attack = addSkill(hero, all + "/" + part({{"target_choice", 0}}));
    const auto buff = addSkill(hero, part({{"type", BuffType}, {"target_choice", 0}}));
    deploy();
    probe(enemy(0)->m_Dic_Buff, "9-0", "Trap");
    cast(attack);
    // The trap sits on E0, the first target, so part one ends before reaching E1 and is not even
    // logged as a cast. That uses the trap up, and part two strikes both.
    EXPECT_THAT(events(), ElementsAre("E0 takes 100", "E1 takes 100"));
    probe(enemy(1)->m_Dic_Buff, "9-0", "PerFect_Evasion");
    cast(buff);
    // The evasion is on E1, second in order, so E0 has already been struck when the part ends.
    EXPECT_THAT(events(), ElementsAre("P0 casts 3", "E0 takes 100"));
}

TEST_F(Casting, TheCutInsSetThePace) {
    insert("parameter", {{"parameter_id", 4}, {"parameter_value_1", 50}});
    const auto own = addSkill(hero, part());
    const auto spirit = addSkill(addCard(hero), part());
    deploy();
    const auto seconds = [this](const SkillPtr& skill) {
        const double began = engine.clock().time;
        cast(skill);
        return engine.clock().time - began - 5.0 / 30;  // the frames of the steps themselves
    };
    EXPECT_NEAR(seconds(own), 0.5 + 0.8 + 0.5 + 0.26, 0.08);
    // The first spirit cast takes 3.8 seconds, although own was cast before it. The next saves the
    // opening 0.5 + 1.7 and takes 1.6, so the order of these casts matters.
    EXPECT_NEAR(seconds(spirit), 0.5 + 1.7 + 0.6 + 1.0, 0.08);
    EXPECT_NEAR(seconds(spirit), 0.6 + 1.0, 0.08) << "the backdrop is already open";
}

}  // namespace
