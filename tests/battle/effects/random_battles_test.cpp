/*
 * Builds two teams of seven with skills put together at random, lets them fight under thirty seeds
 * and fails on any error in the log. The seed fixes both the skills and the course of the battle,
 * so a failing one can be repeated by itself.
 */
#include "engine/core/strings.h"
#include "tests/battle/effects/effect_fixture.h"

namespace {

constexpr int HighestOptionId = 160;

/// Full teams whose skills take the option ids in turn, with random categories, targets and triggers.
class Melee : public BattleFixture {
public:
    // The skills are drawn from m_dice and not from the service, so choosing them uses up none of
    // the battle's own draws.
    Melee(int seed, int firstOption) : m_dice(uint64_t(seed)), m_option(firstOption) {
        service<Random>().seed(uint64_t(seed));
        for (int slot = 0; slot < 14; ++slot) {
            const UnitPtr unit = addUnit(slot % 2 == 0 ? Team::PLAYER : Team::ENEMY, {300, 100, 1500});
            unit->m_Add_critical_probablility = 30;
            addSkill(unit, concat(randomPart({}), "/", part()));
            addSkill(unit, randomPart(on(pick({1120, 1430, 1440, 1442, 1450, 1460, 1470, 1437, 1439}))));
            addSkill(addCard(unit), randomPart({}));
        }
    }

private:
    int pick(std::initializer_list<int> choices) { return choices.begin()[m_dice.range(0, int(choices.size()))]; }

    // Steps to the next id that has a class and wraps around: after 160 comes 160 % 160 + 1 = 1.
    // Id 0 is never given.
    int nextOption() {
        do m_option = m_option % HighestOptionId + 1;
        while (SkillFactory::effectClassName(m_option).empty());
        return m_option;
    }

    static std::string valueFor(std::string_view name) {
        if (name == "Attack_157") return "2/2/500";
        if (name == "Attack_156" || name == "Spirit_158" || name == "Resilience_level_UP") return "60/3000";
        return name == "Counter" || name == "Buff_Cure" || name.starts_with("Spirit_") ? "2" : "1500";
    }

    std::string randomPart(JsonObject columns) {
        // range() leaves out its upper end, as pick() relies on, so categories are 600 to 605 and
        // times 0 to 2.
        const int option = nextOption(), category = m_dice.range(600, 606);
        columns.insert({{"type", category},
                        {"target_choice_array", pick({2, 3})},
                        {"target_choice", pick({0, 4, 6})},
                        {"target_count", m_dice.range(1, 4)},
                        {"option_ID_1", option},
                        {"option_category_1", category},
                        {"option_value_1", valueFor(SkillFactory::effectClassName(option))},
                        {"option_probability_1", pick({5000, 10000})},
                        {"condition_abide_time_1", m_dice.range(0, 3)},
                        {"overlap_type_ID_1", m_dice.range(0, 3)}});
        return part(columns);
    }

    Random m_dice;
    int m_option;
};

}  // namespace

TEST(RandomBattles, EveryOptionIdHasItsClass) {
    for (int id = 0; id <= HighestOptionId; ++id)
        EXPECT_EQ(SkillFactory::createEffect(id) == nullptr, SkillFactory::effectClassName(id).empty()) << id;
}

TEST(RandomBattles, AllEndWithoutAnError) {
    for (int seed = 1; seed <= 30; ++seed) {
        // The text counts at any log level, so valueFor() has to give each effect a value that it
        // accepts.
        const LogListener listener([seed](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error || contains(text, "is skipped"))
                ADD_FAILURE() << "seed " << seed << ": " << text;
        });
        // Spreads the starting ids: seed 5 gives 185 % 160 = 25, so its first skill tries id 26.
        Melee melee(seed, seed * 37 % HighestOptionId);
        melee.deploy();
        melee.fight(8);
        EXPECT_TRUE(melee.battle->m_IsGameOver) << seed;
    }
}
