#include <benchmark/benchmark.h>
#include <malloc.h>

#include "data/holdings.h"
#include "tests/support/game/master_fixture.h"

namespace {

constexpr int Characters = 300, Pieces = 2000, PieceKinds = 200;

/// Every character has two passive and four active skills of its own, each with two options.
void addCharacterRows(int id) {
    JsonObject row{{"character_ID", id}, {"character_rarity_base_key", id}, {"character_name", id}};
    for (int slot = 0; slot < 6; ++slot) {
        const int skill = id * 10 + slot;
        row[slot < 2 ? concat("character_passive_skill_key_", slot + 1)
                     : concat("character_activist_skill_key_", slot - 1)] = skill;
        MasterFixture::insert("devide_skill", {{"devide_skill_id", skill},
                                               {"refernce_devide_skill_type", 600},
                                               {"devide_skill_option_ID_1", 1},
                                               {"refernce_devide_skill_option_category_1", 600},
                                               {"devide_skill_option_ID_2", 2},
                                               {"refernce_devide_skill_option_category_2", 601}});
    }
    MasterFixture::insert("character", row);
    MasterFixture::insert("string_text", {{"string_text_id", id}, {"English", "Name"}});
}

/// Fills the master database and returns the answer of a player who owns it all.
Response stockAccount(int scale) {
    MasterFixture::setPowerWeights(std::vector(10, 100));
    for (int kind = 1; kind <= PieceKinds * scale; ++kind) {
        MasterFixture::insert("item", {{"item_id", kind}});
        MasterFixture::insert("equipment", {{"equipment_id", kind}, {"refernce_equipment_type_const_ID", 520}});
    }
    JsonArray pieces, characters;
    for (int i = 0; i < Pieces * scale; ++i) {
        pieces.push_back({{"item_id", 1 + i % (PieceKinds * scale)},
                          {"server_id", concat("e", i)},
                          {"character_base_attack", i},
                          {"jewelSlot", JsonObject{{"1", JsonObject{{"open", true}}}}}});
    }
    for (int id = 1; id <= Characters * scale; ++id) {
        addCharacterRows(id);
        characters.push_back(
            {{"character_id", id},
             {"character_base_strength", 100},
             {"character_equip_item", JsonObject{{"top", JsonObject{{"server_id", concat("e", id)}}}}}});
    }
    return readAnswer<Response>(
        Json(JsonObject{{"data", JsonObject{{"equipItem", pieces}, {"character", characters}}}}));
}

/// 300 characters and 2,000 pieces, times the argument. The aim: under 250 ms, and at most 12 times that at 10.
void BuildRoster(benchmark::State& state) {
    const auto scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const MasterFixture fixture;
        const Response answer = stockAccount(scale);
        // As at a login, both sizes pay for fresh pages; else only the small one reuses those of its last run.
        malloc_trim(0);
        const auto start = std::chrono::steady_clock::now();
        applyHoldings(answer, Holdings::All);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (std::ssize(userData().m_List_TotalUnit) != Characters * scale ||
            std::ssize(userData().m_Dic_Equipment) != Pieces * scale) {
            state.SkipWithError("not every record was built");
        }
    }
}
BENCHMARK(BuildRoster)->Arg(1)->Arg(10)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
