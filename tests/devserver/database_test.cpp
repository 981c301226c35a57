/*
 * Checks that the database wrapper can run one SQL text many times with different arguments,
 * recover after a failed run and notice a changed table. The steps build on each other: the rows
 * inserted first are what the later queries count on.
 */
#include "devserver/database.h"

#include <gmock/gmock.h>

namespace devserver {
namespace {

using testing::ElementsAre;

std::vector<std::string> names(const Database& database, std::string_view sql, Database::Arguments arguments = {}) {
    std::vector<std::string> found;
    for (const Row& row : database.rows(sql, arguments)) found.push_back(row.text("name"));
    return found;
}

// Statements are compiled once and reused.
TEST(Database, AReusedStatementBindsAfreshAndFollowsTheSchema) {
    const Database database(":memory:", Database::Access::ReadWrite);
    database.rows("create table hero (id integer primary key, name text)");
    constexpr std::string_view Add = "insert into hero values (?, ?)";
    for (const auto& [id, name] : {std::pair{1, "Aren"}, {2, "Mira"}, {3, "Leo"}}) database.rows(Add, {id, name});
    // Id 2 is taken, so this run fails midway. The same statement must be reset, or the next
    // insert would fail too.
    EXPECT_THROW(database.rows(Add, {2, "Bo"}), std::runtime_error);
    database.rows(Add, {4, "Bo"});
    constexpr std::string_view Above = "select * from hero where id > ? order by id";
    EXPECT_THAT(names(database, Above, {1}), ElementsAre("Mira", "Leo", "Bo"));
    EXPECT_THAT(names(database, Above, {3}), ElementsAre("Bo"));

    // The query below was already compiled against two columns, and its star must now cover the
    // third.
    database.rows("alter table hero add column title text");
    database.rows("update hero set title = 'Sir' where id = 3");
    EXPECT_EQ(database.rows(Above, {2}).at(0).text("title"), "Sir");
    EXPECT_THROW(database.rows("select * from nowhere"), std::runtime_error);
}

}  // namespace
}  // namespace devserver
