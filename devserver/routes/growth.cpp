/*
 * Raises a player's characters in two ways. Books add star experience until ten stars are lit, and
 * an awakening then takes the character up a level and puts its stars out. Promotion shifts four
 * stats at random in two requests: the first charges, rolls and stores the changes in the
 * account's state, and the second adds that stored roll to the character and uses it up. Prices,
 * steps and stat caps are read from the master tables.
 */
#include <algorithm>

#include "devserver/api.h"

namespace devserver {
namespace {

constexpr int starsPerLevel = 10, awakeningStep = 11;
constexpr int firstBook = 80, lastBook = 83, awakeningStone = 70;
constexpr int promotionPrices = 65;
constexpr double greatPercent = 10, superGreatPercent = 2;
constexpr int greatFactor = 2, superGreatFactor = 3;
// Attributes, promotions and changes are all indexed in this order, and the names also go into the
// cap columns that rollChanges looks up.
constexpr std::array statKeys{"strength", "hardness", "vitality", "agility"};

/// How far a roll moves a stat, in thousandths of its unpromoted value.
struct PromotionType {
    std::string_view code;
    int lowest, highest;
};
constexpr std::array<PromotionType, 4> promotionTypes{{{"c", -5, 10}, {"b", -4, 15}, {"a", -3, 20}, {"s", 0, 30}}};

/// The one paid preview that has not been applied yet.
struct PendingPromotion {
    static constexpr auto key = "promotion";
    int character = 0;
    std::string type;
    std::array<int, statKeys.size()> changes{};
};
BOOST_DESCRIBE_STRUCT(PendingPromotion, (), (character, type, changes))

Character& chosenCharacter(Call& call) { return call.account().character(call.number("character_id")); }
int gradeOf(Call& call, const Character& character) {
    return call.master.character(character.id).id("character_rarity");
}

json::object answerWith(Call& call, const char* key, const Character& character, json::object data = {}) {
    data[key] = characterRecord(call.master, call.account(), character);
    return answer(call, with::Consumables, std::move(data));
}

/// The next star, or after the tenth the awakening. A grade has no rows past its highest level.
Row nextStep(Call& call, const Character& character) {
    // The part is stars + 1: 3 lit stars read part 4, and 10 read part 11, the awakening's row.
    auto step = call.master.find(
        "select * from char_ability_add_point_mat where refernce_char_ability_add_point_mat_grade_const_ID = ? "
        "and char_ability_add_point_mat_awaken_level = ? and char_ability_add_point_mat_awaken_part = ?",
        {gradeOf(call, character), character.awakenLevel, character.stars + 1});
    require(step.has_value(), "The highest awakening level is reached");
    return *step;
}

// One gain can light several stars, and the remainder carries over. If the next two stars need 100
// and 150, a total of 270 lights both and leaves 20 towards the one after. Once the tenth star is
// lit the remainder is dropped, so an awakened character starts again from 0.
void gainStarExperience(Call& call, Character& character, int experience) {
    character.starExp += experience;
    while (character.stars < starsPerLevel) {
        int needed = nextStep(call, character).id("char_ability_add_point_mat_exp");
        if (character.starExp < needed) return;
        character.starExp -= needed;
        ++character.stars;
    }
    character.starExp = 0;
}

json::object train(Call& call) {
    Character& character = chosenCharacter(call);
    int book = call.number("book_id", firstBook, lastBook);
    require(character.stars < starsPerLevel, "All ten stars are lit");
    charge(call, {book, 1});
    bool superGreat = call.chance(superGreatPercent);
    // The second roll is made only when the first fails, so at most one of the two flags is set,
    // and the real rate of a great result is 10% of the remaining 98%, or 9.8%.
    bool great = !superGreat && call.chance(greatPercent);
    int factor = superGreat ? superGreatFactor : great ? greatFactor : 1;
    gainStarExperience(call, character, factor * call.master.item(book).id("item_type_sub_value_2"));
    return answerWith(call, "updateCharacter", character, {{"great_check", great}, {"super_great_check", superGreat}});
}

json::object awaken(Call& call) {
    Character& character = chosenCharacter(call);
    require(character.stars + 1 == awakeningStep, "Ten stars must be lit first");
    // Read before awakenLevel is raised, because the row is looked up by the level being left.
    Row step = nextStep(call, character);
    charge(call,
           {step.id("refernce_char_ability_add_point_mat_gold_const_ID"), step["char_ability_add_point_mat_gold"]});
    charge(call, {awakeningStone, step["char_ability_add_point_mat_material_ID_value_1"]});
    ++character.awakenLevel;
    character.stars = 0;
    return answerWith(call, "updateCharacter", character);
}

/// A tonic pays before the currency does.
void chargePromotion(Call& call, int typeIndex) {
    // Each type owns two neighbouring values: c, at index 0, has its price at 1 and its tonic at
    // 2; s, at index 3, has them at 7 and 8.
    int tonic = int(call.master.parameter(promotionPrices, 2 * typeIndex + 2));
    charge(call, balance(call, tonic) > 0 ? Good{tonic, 1} : call.master.price(promotionPrices, 2 * typeIndex + 1));
}

/// A stat never falls below its unpromoted value, and stays once it is at its cap.
std::array<int, statKeys.size()> rollChanges(Call& call, const Character& character, const PromotionType& type) {
    int level = call.info().user_level;
    Row caps = call.master.row("select * from character_promote where character_promote_lv = ?", {level});
    std::string grade =
        call.master.row("select const from const where const_id = ?", {gradeOf(call, character)}).text("const");
    // Keeps what follows the last underscore. Without one, rfind gives npos, npos + 1 wraps to 0
    // and nothing is erased.
    grade.erase(0, grade.rfind('_') + 1);
    auto attributes = attributesOf(call.master, character, level);

    std::array<int, statKeys.size()> changes{};
    bool anyRoom = false;
    for (size_t i = 0; i < changes.size(); ++i) {
        int room = caps.id(fmt::format("{}_grade_{}_max_value", grade, statKeys[i])) - attributes[i];
        if (room <= 0) continue;
        anyRoom = true;
        // The roll is scaled by the value without earlier promotions, so repeated promotions do
        // not compound. For type c and a value of 2000 its bounds are -10 and 20. For 50 both
        // divide down to 0, and the floor of 1 keeps a gain possible.
        int64_t unpromoted = attributes[i] - character.promotion[i];
        int64_t highest = std::max<int64_t>(1, unpromoted * type.highest / 1000);
        // With 4 points promoted so far and a room of 12, a roll of -10 becomes -4 and one of 20
        // becomes 12.
        changes[i] =
            std::clamp(int(call.roll(unpromoted * type.lowest / 1000, highest)), -character.promotion[i], room);
    }
    require(anyRoom, "Every stat is at its cap");
    return changes;
}

json::object previewPromotion(Call& call) {
    const Character& character = chosenCharacter(call);
    std::string code = call.text("type");
    auto type = std::ranges::find(promotionTypes, code, &PromotionType::code);
    require(type != promotionTypes.end(), "There is no such promotion type");
    chargePromotion(call, int(type - promotionTypes.begin()));
    auto& pending = call.account().state<PendingPromotion>();
    pending = {character.id, code, rollChanges(call, character, *type)};
    json::object added;
    for (size_t i = 0; i < statKeys.size(); ++i) added[statKeys[i]] = pending.changes[i];
    return answer(call, with::Info | with::Consumables, {{"addStat", added}});
}

json::object applyPromotion(Call& call) {
    Character& character = chosenCharacter(call);
    // The stored preview is swapped for an empty one, so one paid roll cannot be added twice.
    PendingPromotion pending = std::exchange(call.account().state<PendingPromotion>(), {});
    require(pending.character == character.id && pending.type == call.text("type"), "There is no such preview");
    for (size_t i = 0; i < pending.changes.size(); ++i) character.promotion[i] += pending.changes[i];
    return answerWith(call, "changeCharacter", character);
}

const Routes routes{
    post("/character/training", {{"character_id", Int}, {"book_id", Int}}, train),
    post("/character/awaken", {{"character_id", Int}}, awaken),
    post("/character/developView", {{"character_id", Int}, {"type", Text}}, previewPromotion),
    post("/character/develop", {{"character_id", Int}, {"type", Text}}, applyPromotion),
};

}  // namespace
}  // namespace devserver
