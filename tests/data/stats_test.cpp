/*
 * Pins the figures that the store derives from a login answer and the master data: final stats,
 * powers and the growth of enemies. Tests that call logIn start from the same hero, spirit card
 * and equipment, while the others hand units, cards or pieces straight to the store. Expected
 * values are mostly written as sums whose terms are the separate contributions. Several tests
 * repeat a calculation, because the results stay in the objects that the next calculation works
 * on.
 */
#include "tests/data/sample_game.h"

using testing::ElementsAre;

namespace {

using Stats = SampleGame;

TEST_F(Stats, ALoginAnswerGivesTheHandWorkedFiguresHoweverOftenItIsApplied) {
    // The second round meets objects that already hold totals. A rebuild that added the card's 40
    // to the old 144 would give 184.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        logIn();
        const auto hero = store.FindUnitID(Hero);
        // Own attack: the sword's 10 + strength 80 + the jewel's 10, and 5 % on 100 is 104 in single precision.
        EXPECT_EQ(hero->m_character_final_attack, 104 + 40);
        EXPECT_EQ(hero->m_character_final_strength, 90 + 40);
        EXPECT_EQ(hero->m_character_final_defense, 50 + 20);
        EXPECT_EQ(hero->m_character_final_hp, 1300 + 205);
        EXPECT_EQ(hero->m_character_final_critical_probablility_resistance, 15);
        EXPECT_EQ(hero->m_character_final_critical_attack, 200);
        EXPECT_EQ(hero->m_character_final_critical_probablility, 10) << "a card lends no critical chance";
        EXPECT_EQ(hero->m_character_final_Hit, 7) << "equipment adds no hit";
        EXPECT_EQ(hero->m_Add_Stats.m_character_base_attack, 10 + 40);

        EXPECT_EQ(store.FindSpiritID(Spirit)->m_Power, 60 + 20 + 20 + 600);
        // The hero's own stats weigh 471, where 156 is one and a half times the 104 attack and 130
        // a tenth of the 1300 HP. The card's whole power of 700 comes on top.
        EXPECT_EQ(hero->m_Power, 156 + 50 + 130 + 20 + 100 + 15 + 700);
        EXPECT_EQ(hero->m_Add_Power, 15 + 30 + 5 + 700);
        EXPECT_EQ(store.Get_Equip_Power(hero->m_Top), 15 + 30 + 5);
        EXPECT_EQ(store.Get_Team_Power(BattleType::NORMAL), 1171 + 15);
        EXPECT_EQ(store.Get_Team_Power(BattleType::BATTLE), 1171);
        EXPECT_EQ(store.Get_Team_Power(BattleType::BOSS), 0);
        EXPECT_THAT(idsOf(user.m_List_PlayerUnit), ElementsAre(Friend, Hero));
        EXPECT_EQ(user.m_List_TotalUnit.size(), 2u);
        EXPECT_EQ(user.m_List_TotalSpiritBoard.size(), 1u);
    }
}

TEST_F(Stats, AGrowingSpiritCountsOnceOnItsCarrier) {
    logIn();
    const auto hero = store.FindUnitID(Hero);
    const auto card = store.FindSpiritID(Spirit);
    // Each strength must replace the card's former share: 154 after 50, then 164 after 60, not
    // 214.
    for (const int strength : {50, 60}) {
        store.SpiritCard_SetData(card, grown(Spirit, strength));
        store.Recalc_Unit(card);
        EXPECT_EQ(hero->m_character_final_attack, 104 + strength);
    }
    applyHoldings(answerOf(R"({"character": [{"character_id": 20001, "character_base_strength": 70}]})"),
                  Holdings::Characters);
    EXPECT_EQ(hero->m_character_final_attack, 104 + 70) << "the carrier follows although the answer leaves it out";

    // SUM_Status adds the card's 70 to whatever the final attack holds, so 174 becomes 244. A
    // fresh total needs the hero's own stats rebuilt first.
    store.SUM_Status(hero);
    EXPECT_EQ(hero->m_character_final_attack, 104 + 70 + 70) << "the sum alone stays additive";
}

TEST_F(Stats, WeighingSummedStatsReplacesTheCardsPowers) {
    logIn();
    const auto hero = store.FindUnitID(Hero);
    // The card's stats are now weighed inside the hero's totals: 144 attack gives 216 and 1505 HP
    // gives 150, the half cut off. The separate 700 is gone, which leaves 571.
    store.Set_Origin_Power(hero);
    EXPECT_EQ(hero->m_Power, 216 + 70 + 150 + 20 + 100 + 15);
}

TEST_F(Stats, PercentBonusesRoundThroughSinglePrecision) {
    // Bonuses count in ten-thousandths, so 1000 is 10 %. Fractions are cut off, and a zero bonus
    // keeps an odd number above 2^25 exact. With a bonus, single precision turns 2^25 + 1 into
    // 2^25 before it doubles. A result too large for the type stops at INT64_MAX.
    const struct {
        double strength;
        int bonus;
        int64_t attack;
    } cases[]{{123.9, 0, 123},  {(1 << 25) + 1, 0, (1 << 25) + 1}, {(1 << 25) + 1, 10000, 1 << 26}, {999, 1, 999},
              {130, 1000, 143}, {1e300, 10000, INT64_MAX}};
    for (const auto& each : cases) {
        const auto unit = std::make_shared<Unit>();
        unit->m_character_base_strength = each.strength;
        unit->add_Percent_attack = each.bonus;
        store.SetUnit_Origin_Final_Status(unit);
        EXPECT_EQ(unit->m_character_final_attack, each.attack) << each.strength << " with " << each.bonus;
    }
}

TEST_F(Stats, CriticalBonusesDoNotCompoundOverRebuilds) {
    const auto card = std::make_shared<SpiritCard>();
    card->m_character_critical_attack = 100;
    card->add_Percent_critical_attack = 5000;
    // One piece sits in both slots, so its 50 counts twice: (100 + 50 + 50) * 1.5 = 300.
    card->m_Bangle = card->m_Magicbook = std::make_shared<Equipment>();
    card->m_Bangle->m_Equipment_Stats->m_character_critical_attack = 50;
    store.SetUnit_Spirit_Final_Status(card);
    store.SetUnit_Spirit_Final_Status(card);
    EXPECT_EQ(card->m_character_final_critical_attack, 300);
}

TEST_F(Stats, CharactersAreWeighedByNameAndEquipmentByPosition) {
    // Every pair is in use, so no zero id ends the walk: HP, an unknown name, HP again, then thirteen times attack.
    JsonObject row{{"parameter_id", 52}};
    for (int pair = 1; pair <= 15; ++pair) {
        row[fmt::format("refernce_parameter_const_id_{}", pair)] = pair == 2 ? 301 : pair <= 3 ? 702 : 700;
        row[fmt::format("parameter_value_{}", pair)] = pair == 1 ? 150 : 33;
    }
    insert("parameter", row);

    const auto unit = std::make_shared<Unit>();
    unit->m_character_final_hp = 100;
    // At 33 % this is -1.32, cut to -1 separately in each of the pairs 4 to 15, hence -12. Cutting
    // only the sum would give -15.
    unit->m_character_final_attack = -4;
    store.Set_Origin_Power(unit);
    EXPECT_EQ(unit->m_Power, 150 + 33 - 12);

    const auto piece = std::make_shared<Equipment>();
    // The first pair names HP, yet its 150 % applies to the piece's attack.
    piece->m_Equipment_Stats->m_character_base_attack = 1000;
    EXPECT_EQ(store.Get_Equip_Power(piece), 1500);
}

TEST_F(Stats, TheWeightsLastUntilAnotherDatabaseIsOpened) {
    const auto unit = store.Unit_Create(Unit::Team::PLAYER, Hero, false);
    const auto queries = masterDb().queryCount();
    store.Set_Origin_Power(unit);
    EXPECT_EQ(masterDb().queryCount(), queries);

    // Replacing the database drops the remembered weights. The weighing that then fails must not
    // have cleared the power to zero.
    store.setDatabase({});
    EXPECT_THROW(store.Set_Origin_Power(unit), DatabaseError);
    EXPECT_EQ(unit->m_Power, 20 + 100 + 10);

    Database other(":memory:", Database::Access::Write);
    // An empty table is no error: without a row nothing has a weight.
    other.execute("CREATE TABLE parameter (parameter_id)");
    store.setDatabase(std::move(other));
    store.Set_Origin_Power(unit);
    EXPECT_EQ(unit->m_Power, 0);
}

TEST_F(Stats, EnemiesGrowOncePerLevelExceptAtLevelOne) {
    // Level 2 grows twice, 100 * 1.1 * 1.1 = 121, and level 3 three times, while level 1 does not
    // grow at all.
    for (const auto [level, strength] : {std::pair{1, 100.0}, {2, 121.0}, {3, 133.1000004}}) {
        const auto enemy = std::make_shared<EnemyUnit>();
        enemy->m_character_ID = Hero;
        enemy->m_Level = level;
        store.SetUnit_Status(enemy, "character");
        store.UnitLevelup(enemy);
        EXPECT_NEAR(enemy->m_character_base_strength, strength, 1e-7);
        EXPECT_EQ(enemy->m_character_final_attack, static_cast<int64_t>(strength));
    }
}

// Every level reads the growth rows anew, and each row of a repeated id grows the enemy.
TEST_F(Stats, EachRepeatedRowGrowsAnEnemyAgain) {
    letRowsRepeat({"character"});
    // Two levels times two rows make four growths: 100 * 1.1^4 = 146.41.
    masterDb().execute("INSERT INTO character SELECT * FROM character WHERE character_ID = 1001");
    const auto enemy = std::make_shared<EnemyUnit>();
    enemy->m_character_ID = Hero;
    enemy->m_Level = 2;
    store.SetUnit_Status(enemy, "character");
    store.UnitLevelup(enemy);
    EXPECT_NEAR(enemy->m_character_base_strength, 146.41, 1e-4);
}

}  // namespace
