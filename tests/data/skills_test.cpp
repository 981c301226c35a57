#include "battle/situation.h"
#include "battle/skill.h"
#include "battle/skill_active.h"
#include "battle/skill_factory.h"
#include "tests/data/sample_game.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Counts its own steps, a frame apart.
struct CountingEffect : Skill_Active {
    // Temp_Value is 1 while the effect waits for the next frame and 2 once it has finished, which
    // lets a test see whether its caller waited. The arguments are ignored, so no flag can shorten
    // the wait.
    Routine doUsing(Runner, bool, bool) override {
        ++Temp_Value;
        co_await nextFrame();
        ++Temp_Value;
    }
};

class Skills : public SampleGame {
protected:
    Skills() {
        // The builder is under test here, not what the effects do.
        for (const char* name : {"Normal_Attck", "Attck_UP"}) {
            // Each call makes a new object, so effects never share a counter.
            SkillFactory::Registration(name, []() -> EffectPtr { return std::make_shared<CountingEffect>(); });
        }
        addText("string_skill", 70, "Cleave");
        // Column 4 is left out while column 5 is filled, which shows that reading stops at the
        // gap. Of the four options given, only those in columns 1 and 3 become effects.
        insert("devide_skill", {{"devide_skill_id", 12},
                                {"devide_skill_sid_skill_name_id", 70},
                                {"refernce_devide_skill_type", 600},
                                {"devide_skill_option_ID_1", 1},
                                {"devide_skill_option_value_1", 1500},
                                {"devide_skill_option_ID_2", 66},
                                {"devide_skill_option_ID_3", 2},
                                {"devide_skill_option_value_3", "3/2/500"},
                                {"devide_skill_option_probability_3", 2500},
                                {"refernce_devide_skill_option_category_3", 601},
                                {"devide_skill_option_ID_5", 1}});
        // The two parts have the same condition, so both belong under one trigger key.
        for (const int id : {13, 14}) {
            insert("devide_skill", {{"devide_skill_id", id},
                                    {"devide_skill_condition_target", 1},
                                    {"devide_skill_condition", 4},
                                    {"devide_skill_condition_value_1", 3},
                                    {"devide_skill_condition_value_2", 10},
                                    {"devide_skill_condition_time", 2},
                                    {"devide_skill_option_ID_1", 2}});
        }
        // There is no WHERE, so Hero, Friend and Spirit all get these keys; their rows exist by
        // now because the base constructor has run. Active slot 2 has a key but a reference of 0,
        // which leaves the slot out.
        masterDb().execute(
            "UPDATE character SET character_passive_skill_key_2 = '13/14', character_activist_skill_key_1 = '12/13',"
            " character_activist_skill_key_2 = '14', character_refernce_activist_skill_key_2 = 0,"
            " character_activist_skill_key_4 = 12");
    }

    // Without an owner each call builds a new skill. With one, a skill that the unit already holds
    // under the key is returned instead.
    static SkillPtr build(const std::string& key, bool effects = true, const UnitPtr& owner = {}) {
        return SkillFactory::Create(1, effects, "devide_skill", key, owner, nullptr);
    }

    // Must equal the key of parts 13 and 14, which is their target and condition columns written
    // one after another: 1, 4, 3 and 10 give "14310".
    const std::string frozenTargetKey =
        SituationKey(Trigger::MY, Trigger::TURN_ING, Trigger::ATTACK_SUCCESS, Trigger::FREEZING);
};

TEST_F(Skills, AKeyBecomesPartsAndTheirOptionsEffects) {
    // Parts follow the order of the key. 99 has no row but still takes its place as an empty part,
    // with order 2 and the trigger key "0000".
    const auto skill = build("12/13/99");
    EXPECT_EQ(skill->m_Name, "Cleave");
    ASSERT_EQ(skill->m_List_Devide_skill.size(), 3u);

    const auto& attack = *skill->m_List_Devide_skill[0];
    EXPECT_EQ(attack.devide_skill_type, "attack_skill");
    EXPECT_EQ(attack.m_Skill_PlayBase, skill);
    ASSERT_EQ(attack.m_List_Skill_Active.size(), 2u) << "66 has no class, and the 0 in column 4 ends the options";
    EXPECT_EQ(attack.m_List_Skill_Active[0]->devide_skill_option_value, "1500");
    const auto& buff = *attack.m_List_Skill_Active[1];
    // The 1 matches the effect's place in the list, counted from 0, and not the column 3 that it
    // was read from.
    EXPECT_EQ(buff.Skill_ID, "12-1");
    EXPECT_EQ(buff.devide_skill_option_value, "3/2/500");
    EXPECT_EQ(buff.devide_skill_option_probability, 2500);
    EXPECT_EQ(buff.devide_skill_option_category, "buff_skill");

    EXPECT_EQ(skill->m_List_Devide_skill[1]->m_NeedTurn, 2);
    const auto& unknown = *skill->m_List_Devide_skill[2];
    EXPECT_EQ(unknown.m_UsingOrderSort, 2);
    EXPECT_EQ(unknown.triggerKey(), "0000");
    EXPECT_THAT(unknown.m_List_Skill_Active, IsEmpty());
}

// A downloaded table may repeat a part's id. The skill is named after the first row, and each row in turn fills the
// part: one whose type reference is 0, or names no `const` row, leaves the type that an earlier row gave. The options
// are the last row's, and each row in turn fills an effect's details, so a category reference of 0, or one without a
// `const` row, leaves the category an earlier row gave.
TEST_F(Skills, RepeatedPartRowsNameTheSkillByTheFirstAndTypeItByTheLastTyped) {
    // Needed before the loop, which stores a second row under id 12.
    letRowsRepeat({"devide_skill"});
    addText("string_skill", 71, "Later");
    struct Case {
        int laterType;
        const char* type;
        int laterCategory;
        const char* category;
    };
    // The first row has type 600, "attack_skill", and category 601, "buff_skill". Later values of
    // 0 or 9999 and 9998 leave both as they were, while 601 and 600 swap them.
    for (const auto& [laterType, type, laterCategory, category] :
         {Case{0, "attack_skill", 0, "buff_skill"}, Case{601, "buff_skill", 600, "attack_skill"},
          Case{9999, "attack_skill", 9998, "buff_skill"}}) {
        SCOPED_TRACE(laterType);
        // Keeps only the first row of part 12, so that the later row of one round doesn't pile up
        // in the next.
        masterDb().execute(
            "DELETE FROM devide_skill WHERE rowid > (SELECT min(rowid) FROM devide_skill "
            "WHERE devide_skill_id = 12) AND devide_skill_id = 12");
        // Its name would be "Later" if the last row named the skill. The 0 in column 2 ends the
        // options, so this row alone gives one effect.
        insert("devide_skill", {{"devide_skill_id", 12},
                                {"refernce_devide_skill_sid_skill_name_id", 1903},
                                {"devide_skill_sid_skill_name_id", 71},
                                {"refernce_devide_skill_type", laterType},
                                {"devide_skill_option_ID_1", 2},
                                {"devide_skill_option_value_1", "later"},
                                {"refernce_devide_skill_option_category_1", laterCategory},
                                {"devide_skill_option_ID_2", 0}});
        // Gives the first row a category in the same column as the later row's option. Without it
        // there would be nothing for a later reference of 0 to leave in place.
        masterDb().execute(
            "UPDATE devide_skill SET refernce_devide_skill_option_category_1 = 601 WHERE rowid = (SELECT min(rowid) "
            "FROM devide_skill WHERE devide_skill_id = 12)");
        const auto skill = build("12");
        EXPECT_EQ(skill->m_Name, "Cleave");
        const auto& part = *skill->m_List_Devide_skill[0];
        EXPECT_EQ(part.devide_skill_type, type);
        ASSERT_EQ(part.m_List_Skill_Active.size(), 1u) << "one set of effects, from the last row's options";
        EXPECT_EQ(part.m_List_Skill_Active[0]->devide_skill_option_value, "later");
        EXPECT_EQ(part.m_List_Skill_Active[0]->devide_skill_option_category, category);
    }
}

TEST_F(Skills, AHeldSkillIsCompletedButNeverGetsASecondSetOfEffects) {
    const auto unit = std::make_shared<Unit>();
    // Built without effects and put into the unit's list by hand, so that the next calls find it
    // there.
    const auto skill = unit->m_List_Skill.emplace_back(build("12", false, unit));
    // A reference, so it shows what the later calls add to the part.
    const auto& effects = skill->m_List_Devide_skill[0]->m_List_Skill_Active;
    EXPECT_THAT(effects, IsEmpty());
    EXPECT_EQ(build("12", true, unit), skill);
    // The second call must add nothing: the count below stays at 2 instead of growing to 4.
    EXPECT_EQ(build("12", true, unit), skill);
    EXPECT_EQ(effects.size(), 2u);
}

TEST_F(Skills, BadKeysAndTablesFailBeforeAnyQuery) {
    const auto queries = masterDb().queryCount();
    // The three keys fail for different reasons: one holds more than numbers and slashes, one is
    // empty, and one ends in a slash with no id after it.
    for (const char* key : {"12/13 OR 1", "", "12/"}) EXPECT_THROW(build(key), DatabaseError) << key;
    EXPECT_THROW(SkillFactory::Create(1, true, "devide_skill --", "12", nullptr, nullptr), DatabaseError);
    EXPECT_EQ(masterDb().queryCount(), queries);
}

TEST(EffectClasses, OptionIdsNameTheirClasses) {
    std::map<std::string_view, int> idCounts;
    for (int id = -1; id <= 200; ++id) ++idCounts[SkillFactory::effectClassName(id)];
    // The loop covers 202 ids, of which 108 have a class; the other 94 count under the empty name.
    // Those 108 share 79 names, and the empty one makes 80 entries. The size is checked before
    // "Piercing_DOWN" is read, because operator[] would add a missing name.
    EXPECT_EQ(idCounts[""], 202 - 108);
    EXPECT_EQ(idCounts.size(), 79u + 1);
    EXPECT_EQ(idCounts["Piercing_DOWN"], 28);
    EXPECT_EQ(SkillFactory::effectClassName(135), "Attck_UP_135");
    EXPECT_FALSE(SkillFactory::createEffect(154));
}

TEST_F(Skills, SlotsFillTheListsAndOnlyPassivePartsAreTriggers) {
    logIn();
    const auto hero = store.FindUnitID(Hero);
    std::vector<std::string> slots;
    for (const auto& skill : hero->m_List_Skill) {
        slots.push_back(
            concat(skill->m_ID, " slot ", skill->m_Skill_Index, " order ", skill->m_Skill_Battle_SortOrder));
    }
    // The passive skill comes first, then the active ones. Active slot 2 is missing because of its
    // reference of 0. The order counts only filled slots, separately for passive and active
    // skills, so slot 4 gets order 1.
    EXPECT_THAT(slots, ElementsAre("13/14 slot 2 order 0", "12/13 slot 1 order 0", "12 slot 4 order 1"));
    // Part 13 also sits in the active skill "12/13" but adds nothing here; the parts under this
    // key are exactly those of the passive skill.
    EXPECT_THAT(hero->m_Dic_Situation_Skill->keys(), ElementsAre("14310"));
    EXPECT_EQ(hero->triggerParts(frozenTargetKey), hero->m_List_Passive_Skill.at(0)->m_List_Devide_skill);

    const auto card = store.FindSpiritID(Spirit);
    const auto skill = store.FindSkill_PlayBaseID("12", nullptr, card);
    EXPECT_EQ(skill->m_User_Type, UnitType::SPIRIT);
    EXPECT_EQ(skill->m_SpiritCard, card);
    // A unit that lacks the skill ends the search: the card is not tried, though it holds "12".
    EXPECT_FALSE(store.FindSkill_PlayBaseID("12", std::make_shared<Unit>(), card));
}

TEST_F(Skills, ABattleCopyTakesOverTheSkillsAndLeavesTheStoredRecordsAlone) {
    logIn();
    const auto hero = store.FindUnitID(Hero);
    const auto skill = hero->m_List_Active_Skill.at(0);
    const auto cardSkill = store.FindSpiritID(Spirit)->m_List_Active_Skill.at(0);
    // Leaves old targets on both stored skills, so the check after cloning shows that they are
    // cleared.
    skill->m_PrevTarget_List_Unit = cardSkill->m_PrevTarget_List_Unit = {hero};

    auto copy = hero->Clone();
    EXPECT_EQ(copy->m_character_final_attack, 144);
    EXPECT_EQ(copy->m_character_final_Hit, 7);
    // The copy keeps the final figure of 7, while the value it was worked out from is not carried
    // over.
    EXPECT_EQ(copy->m_character_attack_hit, 0);
    // Hero stands at place 2 in the pve team of the login answer; the pvp team has it at 0.
    EXPECT_EQ(copy->m_Organization_SortOrder, 2);
    EXPECT_FALSE(copy->m_IsMount);
    EXPECT_EQ(copy->m_Top->m_Equipment_Stats, hero->m_Top->m_Equipment_Stats);
    EXPECT_EQ(copy->m_Top->server_id, "");
    EXPECT_EQ(copy->m_Dic_Situation_Skill, hero->m_Dic_Situation_Skill);
    // These are the stored hero's own skill objects, not copies, and cloning makes the copy their
    // owner.
    for (const auto& shared : {skill, cardSkill}) {
        EXPECT_EQ(shared->m_Unit, copy);
        EXPECT_THAT(shared->m_PrevTarget_List_Unit, IsEmpty());
    }

    const auto card = copy->m_SpiritBoard->m_Dic_SpiritCard.at(2);
    // Unlike the skills, the card is a new object, tied to the copy's board.
    EXPECT_NE(card, store.FindSpiritID(Spirit));
    EXPECT_EQ(card->m_SortOrder, 2);
    EXPECT_EQ(card->m_SpiritBoard, copy->m_SpiritBoard);
    EXPECT_EQ(card->triggerParts(frozenTargetKey).size(), 2u);

    const auto buff = copy->m_Dic_Buff["12-1"] = std::make_shared<CountingEffect>();
    // Points the copy and its buff back at the copy itself. If either list owned its units, the
    // copy would outlive the reset below.
    buff->m_Target_Unit = copy->m_Hit_Unit = {copy};
    ++copy->m_SpiritBoard->m_Basic_Spirit_Gauge;
    EXPECT_THAT(hero->m_Dic_Buff, IsEmpty());
    EXPECT_EQ(hero->m_SpiritBoard->m_Basic_Spirit_Gauge, 4);

    copy.reset();
    EXPECT_FALSE(skill->m_Unit) << "nothing keeps a finished battle's copy alive";
    // Going through the emptied owner must throw, not follow a null pointer.
    EXPECT_THROW(skill->m_Unit->Init(), std::logic_error);
}

TEST_F(Skills, UsingWaitsForTheEffectEvenWhenSkipping) {
    const auto effect = std::make_shared<CountingEffect>();
    // Starting the routine runs it at once up to its first wait, hence the 1 below before the
    // engine has moved.
    const auto running = store.startRoutine(effect->Using(&store, false, true));
    EXPECT_EQ(effect->Temp_Value, 1);
    EXPECT_TRUE(running.running());
    // Long enough for the next frame to come, which lets the effect finish and the routine end
    // with it.
    engine.runFor(0.1);
    EXPECT_EQ(effect->Temp_Value, 2);
    EXPECT_FALSE(running.running());
}

}  // namespace
