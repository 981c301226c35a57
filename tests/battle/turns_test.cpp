/*
 * Checks how a battle runs from turn to turn: placement, order of action, reinforcements, spirits,
 * counters, effect upkeep and the end of the fight. The tests fill the rosters and call deploy();
 * those that need action then play turns with fight() or run a single battle routine. Results are
 * mostly read from recorded events, short texts such as "P0 casts 1/2". Reading events() also
 * empties the record, so what is read covers just the stretch since the last reading.
 */
#include "engine/core/strings.h"
#include "tests/battle/rules_test.h"

namespace {

struct Turns : RulesTest {
    /// Fighters with one basic attack each.
    void addFighters(Team team, int count, Stats stats = {}) {
        for (int i = 0; i < count; ++i) addSkill(addUnit(team, stats), basic);
    }

    /// The casters of the full casts so far, or with `skills` the skills' keys.
    std::string casts(bool skills = false) {
        // Splitting "P0 casts 1/2" at spaces gives the caster at index 0 and the skill's key at
        // index 2.
        std::vector<std::string> found;
        for (const auto& event : events()) {
            if (contains(event, " casts ")) found.push_back(split(event, ' ').at(skills ? 2 : 0));
        }
        return join(found, " ");
    }

    std::string field(Team team) {
        std::vector<std::string> slots;
        for (const auto& view : battle->side(team).field) slots.push_back(view ? view->m_Unit->m_character_name : "-");
        return join(slots, " ");
    }

    void setSlots(Team team, const std::vector<int>& slots) {
        const auto& roster = team == P ? battle->m_List_PlayerUnit : battle->m_List_EnemyUnit;
        for (size_t i = 0; i < slots.size(); ++i) roster.at(i)->m_Organization_SortOrder = slots[i];
    }

    void expectResult(bool won) {
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].first, "/battle/reward");
        EXPECT_EQ(requests[0].second["win"].tryBool(), won);
        EXPECT_EQ(battle->m_IsVictory, won);
    }

    // Takes the first part id in each test, which is why ids made inside a test start at 2.
    std::string basic = part();
};

TEST_F(Turns, FightersFromBehindTheFieldTakeItsLowestFreeSlots) {
    addFighters(P, 9);
    // P1, P3 and P6 keep slots 0, 2 and 4, while P0 at 7 and P5 at 9 move down to the free slots 1
    // and 3. P2 with -1 and P4, second to claim slot 2, do not appear on the field. Slot 5 stays
    // empty although two fighters are queued.
    setSlots(P, {7, 0, -1, 2, 2, 9, 4, 10, 11});
    deploy();
    EXPECT_EQ(field(P), "P1 P0 P3 P5 P6 -");
    EXPECT_EQ(battle->m_Queue_PlayerUnit.size(), 2u);
    EXPECT_EQ(player(1)->m_Battle_SortOrder, 1);
    EXPECT_EQ(player(1)->m_Organization_SortOrder, 7);
}

TEST_F(Turns, TheKindOfBattleChoosesStageBonusAndRotation) {
    // The bonuses are in hundredths of a percent and cut down to whole percents: 2550 counts as
    // 25, giving 1250 rather than 1255, and 99 counts as 0.
    insert("stage", {{"stage_id", 1},
                     {"stage_normal_add_attack_percent", 2550},
                     {"stage_normal_add_hp_percent", 99},
                     {"stage_boss_add_hp_percent", 5000}});
    const auto hero = addUnit(P);
    // The skills get ids 2, 3 and 4. In story order 2, 1, 1 the tie keeps the order of adding,
    // hence "342"; league order 0, 2, 1 gives "243".
    for (const auto [story, league] : {std::pair{2, 0}, {1, 2}, {1, 1}}) {
        const auto skill = addSkill(hero, part());
        skill->m_Skill_Normal_SortOrder = story;
        skill->m_Skill_Battle_SortOrder = league;
    }
    addUnit(E, {.attack = 1000});
    const struct {
        BattleType type;
        int64_t attack, hp;
        std::string rotation;
    } cases[]{{BattleType::NORMAL, 1250, 1000, "342"},
              {BattleType::BOSS, 1000, 1500, "342"},
              {BattleType::BATTLE, 1000, 1000, "243"}};
    for (const auto& each : cases) {
        battle->m_BattleType = each.type;
        deploy();
        EXPECT_EQ(enemy()->m_character_final_attack, each.attack);
        EXPECT_EQ(enemy()->m_character_Current_hp, each.hp);
        std::string rotation;
        for (const auto& skill : player()->m_List_Active_Skill) rotation += skill->m_ID;
        EXPECT_EQ(rotation, each.rotation);
    }
}

TEST_F(Turns, GoSlotBySlotWhateverTheStatusUntilTheLimitLosesTheBattle) {
    addFighters(P, 3);
    addFighters(E, 2);
    // E1 in slot 2 acts after P1 in slot 1 and before P2 in slot 4. The faint on E0 does not cost
    // it its action here, and two turns without a winner count as a loss.
    setSlots(P, {0, 1, 4});
    setSlots(E, {0, 2});
    deploy();
    probe(enemy()->m_Dic_DeBuff, "9-0", "Faint");
    fight(2);
    EXPECT_EQ(casts(), "P0 E0 P1 E1 P2 P0 E0 P1 E1 P2");
    expectResult(false);
}

TEST_F(Turns, AReinforcementActsInThePlaceOfTheFallen) {
    addFighters(P, 1, {.attack = 1000, .hp = 100000});
    addFighters(E, 7);
    deploy();
    fight(1);
    // P0 fells E0, and E6 takes slot 0 in time to act in the same turn. In the live list that slot
    // moves to the end.
    EXPECT_EQ(casts(), "P0 E6 E1 E2 E3 E4 E5");
    EXPECT_THAT(battle->m_List_LiveEnemyUnit_Index, ElementsAre(1, 2, 3, 4, 5, 0));
}

TEST_F(Turns, QueuedEnemiesDoNotHoldOffAWin) {
    addSkill(addUnit(P, {.attack = 1000}), part({{"target_choice", 0}}));
    addFighters(P, 1);
    // The field holds six, so two of the eight wait; one cast fells the six and wins at once.
    addFighters(E, 8);
    deploy();
    fight(9);
    EXPECT_EQ(casts(), "P0");
    expectResult(true);
}

TEST_F(Turns, QueuedPlayersHoldOffALoss) {
    addFighters(P, 7, {.attack = 1});
    // One cast clears the six on the field, but the queued P6 still gets an action before a second
    // cast ends the battle.
    addSkill(addUnit(E, {.attack = 1000}), part({{"target_choice", 0}}));
    deploy();
    fight(9);
    EXPECT_EQ(casts(), "P0 E0 P6 E0");
    expectResult(false);
}

TEST_F(Turns, TheGaugeAlternatesSkillsAndSpiritsAndEachCardKeepsItsOwnRotation) {
    const auto hero = addUnit(P, {.attack = 1});
    addUnit(E);
    hero->m_SpiritBoard->m_Basic_Spirit_Gauge = 2;
    // The cards hold skills 5 and 6, skill 7, and none. A gauge of 2 lets the hero cast twice,
    // then the spirits take a turn together: 2, 3, then 5 with 7. Three such rounds make the nine
    // turns.
    const auto twoSkills = addCard(hero), oneSkill = addCard(hero);
    addCard(hero);
    for (int i = 0; i < 3; ++i) addSkill(hero, part());  // 2 to 4
    for (int i = 0; i < 2; ++i) addSkill(twoSkills, part());
    addSkill(oneSkill, part());
    deploy();
    fight(9);
    EXPECT_EQ(casts(true), "2 3 5 7 4 2 6 7 3 4 5 7");
}

TEST_F(Turns, ASpiritSpendsOnlyAFullCharge) {
    struct Bars : BattlePresentation {
        // The history gets the new count at a charge and a 0 at a spend, so "1201" is two charges,
        // a spend and a fresh charge. The count is spent at 2 although the parameter says 2.5.
        void chargeSkillType(Team, const std::string& type) override { history += concat(++charges[type]); }
        std::optional<int> skillTypeCharge(Team, const std::string& type) override { return charges[type]; }
        void spendSkillType(Team, const std::string& type) override { history += concat(charges[type] = 0); }
        std::map<std::string, int> charges;
        std::string history;
    };
    const auto bars = std::make_shared<Bars>();
    battle->setPresentation(bars);
    insert("parameter", {{"parameter_id", 3}, {"parameter_value_3", 2.5}});
    addFighters(P, 1, {.attack = 1});
    addSkill(addCard(battle->m_List_PlayerUnit[0]), part());
    addUnit(E);
    deploy();
    fight(6);
    EXPECT_EQ(bars->history, "1201");
}

TEST_F(Turns, CounterRepliesFollowTheActionUntilTheStanceIsUsedUp) {
    addSkill(addUnit(P), basic + "/" + part({{"option_ID_1", 19}, {"option_value_1", 5000}}));
    const auto reply = addSkill(addUnit(E), part({{"option_ID_1", 155}}));
    deploy();
    EffectMap stances;
    enemy()->m_PoseType = PoseType::COUNTER;
    enemy()->m_Pose_OptionSkill = probe(stances, "stance");
    enemy()->m_Pose_Next_Skill = reply->m_List_Devide_skill[0];
    // The attack's two parts hit twice and use up this count. Both replies wait until the whole
    // attack is done, and the stance is removed before them.
    enemy()->m_Pose_Count = 2;
    run(battle->SkillAttack(player()->m_BattleUnit));
    EXPECT_THAT(events(), ElementsAre("P0 casts 1/2", "E0 takes 100", "E0 takes 150", "stance expired", "P0 takes 150",
                                      "P0 takes 150"));

    // One entry has no skill and the other an inactive unit; both must pass without an event.
    battle->m_List_Situation = {{enemy(), nullptr}, {player(), reply->m_List_Devide_skill[0]}};
    player()->m_IsActive = false;
    run(battle->Situation());
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(Turns, TurnStartTriggersSkipThoseWhoHaveJustFallen) {
    const auto hero = addUnit(P, {.attack = 1000});
    addSkill(hero, strikeOn(1120, 0));
    addSkill(hero, strikeOn(1442, -50));
    // Attacks of 10 and 11 tell the enemies apart: the 11 that P0 takes shows that E1 struck and
    // that E0, felled by the hero's first trigger, did not.
    for (int i = 0; i < 2; ++i) addSkill(addUnit(E, {.attack = 10 + i}), strikeOn(1120, 0));
    deploy();
    run(battle->Turn_Start_Now());
    EXPECT_THAT(events(), ElementsAre("E0 takes 1000", "E1 takes 500", "P0 takes 11"));
    EXPECT_FALSE(player()->m_Is_Kill);
    EXPECT_EQ(enemy(1)->m_character_Prev_hp, 500);
}

TEST_F(Turns, ADebuffOutlastsABuffByOneTurnEnd) {
    addUnit(P);
    deploy();
    EffectMap stances;
    player()->m_Pose_OptionSkill = probe(stances, "stance");
    player()->m_Pose_Turn = 3;
    probe(player()->m_Dic_Buff, "buff", "", 2);
    probe(player()->m_Dic_DeBuff, "debuff", "", 2);
    // Buff and debuff both start at 2, but the buff goes at the second turn end, while the debuff
    // ticks twice and goes at the third.
    const auto upkeep = [this] { return run(battle->Buff_DeBuff_Chk()), events(); };
    EXPECT_THAT(upkeep(), ElementsAre("debuff ticks"));
    EXPECT_THAT(upkeep(), ElementsAre("buff expired", "debuff ticks"));
    EXPECT_THAT(upkeep(), ElementsAre("stance expired", "debuff expired"));
}

TEST_F(Turns, TheUpkeepSurvivesTicksThatChangeMapsAndLiveLists) {
    addFighters(P, 3);
    deploy();
    probe(player(0)->m_Dic_DeBuff, "old", "", 0);
    // The bomb empties the map that holds it while its own tick is running, and fells P0 and P1.
    // Neither the removed effects, nor "new", nor P1's "fallen" may tick afterwards, yet P2's
    // "last" must still be reached although the live list has changed.
    probe(player(0)->m_Dic_DeBuff, "bomb")->onTick = [this] {
        player(0)->m_Dic_DeBuff.clear();
        probe(player(0)->m_Dic_DeBuff, "new");
        for (const int slot : {0, 1}) {
            player(slot)->m_character_Current_hp = 0;
            battle->startRoutine(battle->Die_Chk_0(player(2), P, slot));
        }
    };
    probe(player(0)->m_Dic_DeBuff, "cured");
    probe(player(1)->m_Dic_DeBuff, "fallen");
    probe(player(2)->m_Dic_DeBuff, "last");
    run(battle->Buff_DeBuff_Chk());
    EXPECT_THAT(events(), ElementsAre("bomb ticks", "last ticks"));
}

TEST_F(Turns, NoHitTriggersCountTurnEndsWithoutAHit) {
    // Key 1210 with a period of 2 is silent at turn ends 1 and 2 and strikes at 3 and 4; the hit
    // before the fifth restarts the count, so the sixth is silent too. A period of 0 still skips
    // the first turn end.
    const struct {
        Team owner;
        int key, period;
        std::string firings;  // at six turn ends; P0 is hit before the fifth
    } cases[]{{P, 1210, 2, "001100"},
              {P, 1210, 0, "011100"},
              {E, 1210, 1, "000000"},
              {P, 2210, 2, "111111"},
              {E, 3210, 1, "122212"}};
    for (const auto& each : cases) {
        battle->m_List_PlayerUnit.clear();
        battle->m_List_EnemyUnit.clear();
        const auto hero = addUnit(P, {.attack = 0}), monster = addUnit(E, {.attack = 0});
        addUnit(P);
        const auto skill =
            addSkill(each.owner == P ? hero : monster, strikeOn(each.key, 0, {{"condition_time", each.period}}));
        deploy();
        std::string firings;
        int draws = 0;  // an attack of 0 hurts nobody, but draws for its critical
        // Strikes are counted by their random draws, and exchange() below sets the count back to 0
        // for the next turn end.
        service<Random>().setSource([&](double, double) { return ++draws, 100; });
        for (int turn = 1; turn <= 6; ++turn) {
            player()->m_Is_Hit = turn == 5;
            run(battle->NoHit_Chk());
            firings += concat(std::exchange(draws, 0));
        }
        EXPECT_EQ(firings, each.firings) << each.key << " " << each.period;
    }
}

TEST_F(Turns, WithoutWaitsTheSameBattleTakesAFrameATurn) {
    addFighters(P, 2, {.attack = 130});
    addFighters(E, 2);
    addSkill(battle->m_List_EnemyUnit[0], strikeOn(1450, -90));
    deploy();
    fight(20);
    // Taken before the second fight, since reading empties the record; the last comparison then
    // sees the skipped battle alone.
    const auto watched = events();
    const int turns = battle->m_Turn;

    battle->m_Is_Skip = true;
    deploy();
    EXPECT_EQ(fight(20), turns - 1);
    EXPECT_EQ(events(), watched);
}

}  // namespace
