/*
 * Exercises the SQLite wrapper on small databases in memory: reading and converting values,
 * binding parameters and refusing bad input. `sample` builds a new three-row table for each
 * caller, so no test sees another's changes. Failures are expected as `DatabaseError`.
 */
#include "engine/core/database.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

// The price column has no declared type, so SQLite keeps each value as it was given: a text, a
// fraction and a number too large for 32 bits. Conversions have something to do on every row.
Database sample() {
    Database db(":memory:", Database::Access::Write);
    db.execute(
        "create table item (Item_ID integer, name text, price, rate real);"
        "insert into item values (1, 'sword', '120', 0.5), (2, 'it''s?', 7.9, null), (3, 'ring', 9000000000, 2)");
    return db;
}

TEST(Database, ReadsByNameOrPositionAndConverts) {
    // The database is a temporary and gone after this line, so the row has to own its values.
    const Row row = sample().first("select * from item where item_id = ?", 1).value();
    std::string id;
    id = row["item_id"];
    const int price = row[2];
    const float rate = row["RATE"];
    EXPECT_EQ(std::tuple(id, price, rate), std::tuple("1", 120, 0.5f));
    EXPECT_THROW(row["name"].asInt(), DatabaseError);
    EXPECT_THROW(row["weight"], DatabaseError);
    // Four columns have the positions 0 to 3.
    EXPECT_THROW(row[4], DatabaseError);

    auto db = sample();
    // The text '120' is parsed, 7.9 loses its fraction and the last value needs all 64 bits.
    EXPECT_THAT(db.column<std::int64_t>("select price from item"), ElementsAre(120, 7, 9000000000));
    EXPECT_THAT(db.column<std::string>("select rate from item"), ElementsAre("0.5", "", "2"));
    // A null reads as an empty string in a column of texts, but as no value at all from `scalar`.
    EXPECT_FALSE(db.scalar<double>("select rate from item where item_id = 2"));
}

TEST(Database, BindsValuesAndLists) {
    auto db = sample();
    // The quoted '?' is text, not a parameter. The list fills the second one, and an empty list
    // matches no row.
    const auto* sql = "select item_id from item where name != '?' and item_id in (?) and name != ?";
    EXPECT_THAT(db.column<int>(sql, std::vector{1, 2, 3}, "it's?"), ElementsAre(1, 3));
    EXPECT_THAT(db.column<int>(sql, std::vector<int>(), std::string("x")), ElementsAre());
    // One value for two parameters is refused.
    EXPECT_THROW(db.query(sql, 1), DatabaseError);
}

TEST(Database, TextsReadAsUtf8InEveryEncodingOfTheFile) {
    for (const auto* encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
        Database db(":memory:", Database::Access::Write);
        // The encoding has to be set before the first table is made, as SQLite fixes it then. Row
        // 4 holds a blob, whose bytes must come through without conversion.
        db.execute(std::string("pragma encoding = '") + encoding + "'; create table t (id integer, name text);" +
                   "insert into t values (1, 'Retry'), (2, 'リトライ'), (3, ''), (4, x'00ff'), (5, '🎲x🀄')");
        EXPECT_EQ(db.scalar<std::string>("pragma encoding"), encoding);
        EXPECT_THAT(db.column<std::string>("select name from t order by id"),
                    ElementsAre("Retry", "リトライ", "", std::string("\0\xff", 2), "🎲x🀄"))
            << encoding;
        EXPECT_EQ(db.scalar<int>("select id from t where name = ?", "リトライ"), 2) << encoding;
    }
}

TEST(Database, AQueryCanRunInsideItself) {
    auto db = sample();
    const auto* sql = "select item_id from item where item_id > ?";
    int pairs = 0;
    // Item 1 has two larger ids, item 2 has one and item 3 none: three pairs, if the inner run
    // leaves the outer rows alone.
    for (const Row& outer : db.query(sql, 0)) pairs += int(db.query(sql, outer[0]).size());
    EXPECT_EQ(pairs, 3);
}

TEST(Database, RefusesBadFilesQueriesAndNames) {
    EXPECT_THROW(Database("CMakeLists.txt"), DatabaseError);
    EXPECT_THROW(Database("absent.sqlite"), DatabaseError);
    EXPECT_THROW(sample().query("select * from absent"), DatabaseError);
    EXPECT_TRUE(sample().hasTable("ITEM"));
    EXPECT_TRUE(sample().hasColumn("item", "ITEM_ID"));
    EXPECT_FALSE(sample().hasColumn("item", "absent"));
    EXPECT_FALSE(sample().hasColumn("absent", "item_id"));
    EXPECT_EQ(sqlName("String_text2"), "String_text2");
    // Names cannot be bound as parameters, so a name outside plain letters, digits and underscores
    // is refused.
    for (const auto* name : {"", "a b", "a;--", "a\"", "é"}) EXPECT_THROW(sqlName(name), DatabaseError) << name;
}

}  // namespace
}  // namespace engine
