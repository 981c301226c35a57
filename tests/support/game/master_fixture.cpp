/*
 * Sets up a data manager on an in-memory master database with the packed file's tables, which
 * tests then fill row by row. The constructor must come first, because the static helpers work on
 * whatever masterDb() returns.
 */
#include "tests/support/game/master_fixture.h"

#include <fmt/ranges.h>

#include "engine/platform/files.h"

namespace {

// Const ids for the weights count up from here: three weights take 700, 701 and 702.
constexpr int FirstWeightConst = 700;

Database emptyMasterDatabase() {
    Database database(":memory:", Database::Access::Write);
    database.query("ATTACH ? AS packed", (shareFolder() / "content/DB.sqlite").string());
    // Entries without SQL are the indexes that SQLite makes itself for keys; they come back with
    // their tables.
    for (const auto& statement :
         database.column<std::string>("SELECT sql FROM packed.sqlite_master WHERE sql NOT NULL")) {
        database.execute(statement);
    }
    database.execute(
        "INSERT INTO main.const SELECT * FROM packed.const;"
        "INSERT INTO main.index_column SELECT * FROM packed.index_column;"
        "DETACH packed");
    return database;
}

}  // namespace

MasterFixture::MasterFixture() {
    Node::create("DataManager")->add<DataManager>();
    dataManager().setDatabase(emptyMasterDatabase());
    userData().option.language.lanInGame = Language::EN;
}

// A row with an existing key replaces the old one entirely. The single placeholder takes the whole
// list of values, in the order of the columns.
void MasterFixture::insert(std::string_view table, const JsonObject& row) {
    std::vector<std::string> columns, values;
    for (const auto& [column, value] : row) {
        columns.emplace_back(column);
        values.push_back(Json(value).asString());
    }
    masterDb().query(fmt::format("INSERT OR REPLACE INTO {} ({}) VALUES (?)", table, fmt::join(columns, ",")), values);
}

// A table made from a SELECT keeps rows and column names but no keys. The rename frees the name
// "repeated" for the next table.
std::string MasterFixture::keylessTables(std::initializer_list<std::string_view> tables) {
    std::string script;
    for (const std::string_view table : tables) {
        script += fmt::format(
            "CREATE TABLE repeated AS SELECT * FROM {0}; DROP TABLE {0}; ALTER TABLE repeated RENAME TO {0};", table);
    }
    return script;
}

void MasterFixture::letRowsRepeat(std::initializer_list<std::string_view> tables) {
    masterDb().execute(keylessTables(tables));
}

// Weights {100, 50} fill the columns ending in _1 with 700 and 100, and those in _2 with 701 and
// 50.
void MasterFixture::setPowerWeights(const std::vector<int>& weights) {
    JsonObject row{{"parameter_id", 52}};
    for (size_t i = 0; i < weights.size(); ++i) {
        row[fmt::format("refernce_parameter_const_id_{}", i + 1)] = FirstWeightConst + i;
        row[fmt::format("parameter_value_{}", i + 1)] = weights[i];
    }
    insert("parameter", row);
}
