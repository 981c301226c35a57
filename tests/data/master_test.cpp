#include "engine/widgets/text.h"
#include "tests/data/sample_game.h"
#include "ui/format_texts.h"

namespace {

// The downloaded tables need not keep their ids unique: each look-up keeps the row that its caller asks for.
class RepeatedMasterRows : public SampleGame {
protected:
    RepeatedMasterRows() {
        for (const char* table : {"parameter", "const", "string_ui", "reward"}) {
            masterDb().execute(fmt::format(
                "CREATE TABLE repeated AS SELECT * FROM {0}; DROP TABLE {0}; ALTER TABLE repeated RENAME TO {0}",
                table));
        }
        for (const int price : {99, 77}) {
            insert(
                "parameter",
                {{"parameter_id", 9057}, {"parameter_value_1", price}, {"refernce_parameter_const_id_1", price + 200}});
        }
        for (const char* grade : {"equip_grade_b", "equip_grade_s"})
            insert("const", {{"const_id", 99504}, {"const", grade}});
        addText("string_ui", 6012, "first {0}");
        addText("string_ui", 6012, "last {0}");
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
    };
    const Ref<Text> label = Node::create("label")->add<Text>();
    for (const auto& [keep, price, currency, grade, format, piece] :
         {Case{First, 99, 299, "equip_grade_b", "first 5", 7001},
          Case{Last, 77, 277, "equip_grade_s", "last 5", 7002}}) {
        SCOPED_TRACE(keep == First ? "first" : "last");
        EXPECT_EQ(parameterRow(9057, keep)->operator[]("parameter_value_1").asInt(), price);
        EXPECT_EQ(parameterInt(9057, 1, keep), price);
        EXPECT_EQ(parameterValue(9057, 1, keep), float(price));
        EXPECT_EQ(parameterConstId(9057, 1, keep), currency);
        EXPECT_EQ(constText(99504, keep), grade);
        EXPECT_EQ(FormatTexts("string_ui", keep).fill(6012, 5), format);
        EXPECT_EQ(formatText(masterText("string_ui", 6012, keep), 5), format);
        setTexts("string_ui", {{6012, label}}, LineBreaks::None, keep);
        EXPECT_EQ(formatText(label->text(), 5), format);
        EXPECT_EQ(keptValue<int>(keep, "SELECT refernce_reward_single_id_1 FROM reward WHERE reward_id = ?", 30),
                  piece);
    }
}

TEST_F(RepeatedMasterRows, TuningAndConstTextsKeepTheLastRowAndFormatsTheFirst) {
    EXPECT_EQ(parameterInt(9057), 77);
    EXPECT_EQ(constText(99504), "equip_grade_s");
    EXPECT_EQ(FormatTexts()[6012], "first {0}");
}

TEST_F(RepeatedMasterRows, AMissingRowOrNullValueGivesNothing) {
    EXPECT_FALSE(parameterRow(9058));
    EXPECT_EQ(parameterInt(9058), 0);
    EXPECT_EQ(constText(99505), "");
    insert("reward", {{"reward_id", 31}});
    EXPECT_FALSE(
        keptValue<int>(RepeatedRow::Last, "SELECT refernce_reward_single_id_1 FROM reward WHERE reward_id = ?", 31));
    EXPECT_EQ(FormatTexts()[6999], "");
}

}  // namespace
