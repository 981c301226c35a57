/*
 * Checks how look-ups in the master tables choose between rows that share an id. The fixture
 * stores two different rows under each of its ids, and the tests pass a RepeatedRow to ask each
 * look-up for the first or the last of them. Queries that walk the rows are expected to return
 * them all in stored order, while a missing row reads as empty, zero or blank text. Compile-time
 * checks see to it that a caller can't leave the rule out.
 */
#include "engine/widgets/text.h"
#include "tests/data/sample_game.h"
#include "ui/format_texts.h"

namespace {

// The downloaded tables need not keep their ids unique: each look-up keeps the row that its caller asks for.
class RepeatedMasterRows : public SampleGame {
protected:
    // Comes before the inserts, since each of these six tables gets a second row under an id
    // already used.
    RepeatedMasterRows() {
        letRowsRepeat({"parameter", "const", "string_ui", "string_text", "reward", "index_column"});
        // The higher price goes in first, so a look-up that took the largest value for the last
        // row would give 99 where 77 is expected. Adding 200 gives const ids 299 and 277, which
        // tell the rows apart as well.
        for (const int price : {99, 77}) {
            insert(
                "parameter",
                {{"parameter_id", 9057}, {"parameter_value_1", price}, {"refernce_parameter_const_id_1", price + 200}});
        }
        for (const char* grade : {"equip_grade_b", "equip_grade_s"})
            insert("const", {{"const_id", 99504}, {"const", grade}});
        addText("string_ui", 6012, "first {0}");
        addText("string_ui", 6012, "last {0}");
        addText("string_text", 6012, "named first");
        addText("string_text", 6012, "named last");
        // Both index rows share id 9901 but name different tables, so the row chosen decides which
        // table a reference leads to.
        for (const char* table : {"string_ui", "string_text"}) {
            insert("index_column",
                   {{"table_index_id", 9901}, {"_index_name", table}, {"table_index_column_name", "language"}});
        }
        for (const int piece : {7001, 7002})
            insert("reward", {{"reward_id", 30}, {"refernce_reward_single_id_1", piece}});
    }
};

TEST_F(RepeatedMasterRows, EachLookUpKeepsTheRowItIsAskedFor) {
    using enum RepeatedRow;
    struct Case {
        RepeatedRow keep;
        int price, currency;
        std::string grade, format;
        int piece;
        std::string textTable, referenced;
    };
    const Ref<Text> label = Node::create("label")->add<Text>();
    for (const auto& [keep, price, currency, grade, format, piece, textTable, referenced] :
         {Case{First, 99, 299, "equip_grade_b", "first 5", 7001, "string_ui", "first {0}"},
          Case{Last, 77, 277, "equip_grade_s", "last 5", 7002, "string_text", "named last"}}) {
        SCOPED_TRACE(keep == First ? "first" : "last");
        EXPECT_EQ(parameterRow(9057, keep)->operator[]("parameter_value_1").asInt(), price);
        EXPECT_EQ(parameterInt(9057, 1, keep), price);
        EXPECT_EQ(parameterValue(9057, 1, keep), float(price));
        EXPECT_EQ(parameterConstId(9057, 1, keep), currency);
        EXPECT_EQ(constText(99504, keep), grade);
        EXPECT_EQ(FormatTexts("string_ui", keep).fill(6012, 5), format);
        EXPECT_EQ(formatText(masterText("string_ui", 6012, keep), 5), format);
        // The label receives the unfilled template, here "first {0}" or "last {0}", so its text
        // still has to go through formatText before it matches.
        setTexts("string_ui", {{6012, label}}, keep);
        EXPECT_EQ(formatText(label->text(), 5), format);
        EXPECT_EQ(keptValue<int>(keep, "SELECT refernce_reward_single_id_1 FROM reward WHERE reward_id = ?", 30),
                  piece);
        EXPECT_EQ(findIndexColumn(9901, keep)->table, textTable);
        // The rule applies twice here: Last takes the later index row, which names string_text,
        // and then the later text 6012 in that table, giving "named last". First gives string_ui
        // and "first {0}".
        EXPECT_EQ(referencedText(9901, 6012, keep), referenced);
    }
    // A look-up that reads each row in turn gets them all, in the order stored.
    const auto targets = indexColumns(9901);
    // Must stop the test on failure, because the next lines index into the vector.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].table, "string_ui");
    EXPECT_EQ(targets[1].table, "string_text");
}

// A name read as one query walks every index row that any row of the id refers to, in the order stored, and each
// carries the text id of the id's first row.
TEST_F(RepeatedMasterRows, ANameQueryReadsEveryReferenceWithTheFirstRowsTextId) {
    masterDb().execute("CREATE TABLE named (named_id INTEGER, ref INTEGER, key INTEGER)");
    // The first row refers to 9902 and the second to 9901, the reverse of the order in which the
    // index rows are stored.
    for (const auto& [reference, key] : {std::pair{9902, 11}, {9901, 12}}) {
        insert("named", {{"named_id", 5}, {"ref", reference}, {"key", key}});
    }
    insert("index_column", {{"table_index_id", 9902}, {"_index_name", "string_msg"}, {"table_index_column_name", "x"}});
    // Asking for the same column twice must give two ids per entry. The string_msg entry comes
    // last because its index row was stored last, although the first named row refers to it. The
    // key 12 of the second row never shows, not even for the 9901 entries which that row refers
    // to.
    const auto found = referencedTextIds("named", "named_id", 5, "ref", {"key", "key"});
    ASSERT_EQ(found.size(), 3u);
    for (const auto& [entry, table] :
         {std::pair{found[0], "string_ui"}, {found[1], "string_text"}, {found[2], "string_msg"}}) {
        EXPECT_EQ(entry.texts.table, table);
        ASSERT_EQ(entry.ids.size(), 2u);
        EXPECT_EQ(entry.ids[0].asInt(), 11) << table;
        EXPECT_EQ(entry.ids[1].asInt(), 11) << table;
    }
    EXPECT_TRUE(referencedTextIds("named", "named_id", 6, "ref", {"key"}).empty());
}

// No look-up picks a row on its own: a call that names no rule does not compile.
template <class Id>
concept ReadsWithoutARule =
    requires(Id id) { parameterInt(id, 1); } || requires(Id id) { parameterRow(id); } ||
    requires(Id id) { constText(id); } || requires(Id id) { uiText(id); } ||
    requires(Id id) { masterText("string_ui", id); } || requires(Id id) { findText("", id); } ||
    requires(Id id) { findIndexColumn(id); } || requires(Id id) { referencedText(id, id); } ||
    requires(Id id) { keptRow(masterDb().query("", id)); } || requires(Id id) { uiFormat(id, 1); };
// The calls depend on Id, so one that can't compile makes its requires-expression false instead of
// stopping the build. The assertion fails as soon as a single one of them compiles.
static_assert(!ReadsWithoutARule<int>);
static_assert(!std::default_initializable<FormatTexts>);

TEST_F(RepeatedMasterRows, AMissingRowOrNullValueGivesNothing) {
    using enum RepeatedRow;
    for (const RepeatedRow keep : {First, Last}) {
        EXPECT_FALSE(parameterRow(9058, keep));
        EXPECT_EQ(parameterInt(9058, 1, keep), 0);
        EXPECT_EQ(constText(99505, keep), "");
        EXPECT_EQ(FormatTexts(keep)[6999], "");
    }
    // The row for 31 exists but its piece column is never set, so the look-up finds a row and must
    // still give nothing.
    insert("reward", {{"reward_id", 31}});
    EXPECT_FALSE(keptValue<int>(Last, "SELECT refernce_reward_single_id_1 FROM reward WHERE reward_id = ?", 31));
}

}  // namespace
