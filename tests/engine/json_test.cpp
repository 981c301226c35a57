#include <gmock/gmock.h>

#include "engine/core/record.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Grade { Plain, Rare };

struct Envelope {
    int code = 0;
    std::string message = "none";
    RECORD(Envelope, code, message)
};

struct BareAnswer : Envelope {
    DERIVED_RECORD(BareAnswer, Envelope)
};

struct Answer : Envelope {
    struct Item {
        std::int64_t count = 0;
        float rate = 1;
        Grade grade = Grade::Plain;
        RECORD(Item, count, rate, grade)
    };
    std::vector<Item> items;
    std::optional<std::vector<bool>> flags;
    std::shared_ptr<Item> best;
    OrderedMap<int, std::string> slots;
    std::array<int, 2> pair{};
    Json rest;
    DERIVED_RECORD(Answer, Envelope, items, flags, best, slots, pair, rest)
};

TEST(Json, ReadsLenientlyAndOutlivesItsRoot) {
    const Json data = Json::parse(R"({"data":{"z":"12","a":3.9,"on":"True","none":null,"list":[7]}})")["data"];
    EXPECT_EQ(data["z"].asInt(), 12);
    EXPECT_EQ(data["a"].asInt(), 3);
    EXPECT_EQ(data["a"].asString(), "3.9");
    EXPECT_TRUE(data["on"].asBool());
    EXPECT_EQ(data["list"][0].asInt(), 7);
    EXPECT_EQ(data["list"][-1]["deeper"].asInt(5), 5);
    EXPECT_EQ(data.members().front().first, "z");
    EXPECT_TRUE(data.has("none"));
    EXPECT_FALSE(data["none"]);
    EXPECT_THROW(data.at("none"), JsonError);
}

TEST(Json, BadTextNamesItsSourceAndLine) {
    EXPECT_THAT([] { Json::parse("{\n\"a\": ?}", "cfg"); }, ThrowsMessage<JsonError>(HasSubstr("cfg:2")));
    for (const auto& text : {std::string(), std::string("{} x"), std::string(9999, '[')}) {
        EXPECT_FALSE(Json::tryParse(text).exists());
    }
    EXPECT_TRUE(Json::tryParse("\xEF\xBB\xBF{}").isObject());
}

TEST(Record, FillsWhatTheTextHasAndKeepsTheRest) {
    const auto answer = parseRecord<Answer>(R"({"code":"200","Message":"x","message":null,"unknown":1,
        "items":[{"count":9007199254740993,"grade":1},{"rate":"bad"}],"flags":[],"slots":{"9":101,"x":0,"2":"b"}})");
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.message, "none");
    ASSERT_EQ(answer.items.size(), 2u);
    EXPECT_EQ(answer.items[0].count, 9007199254740993);
    EXPECT_EQ(answer.items[0].grade, Grade::Rare);
    EXPECT_EQ(answer.items[1].rate, 1);
    EXPECT_TRUE(answer.flags && answer.flags->empty());
    EXPECT_FALSE(answer.best);
    EXPECT_THAT(answer.slots.values(), ElementsAre("101", "b"));
    EXPECT_FALSE(parseRecord<Answer>("{}").flags);
    EXPECT_EQ(parseRecord<BareAnswer>(R"({"code":4})").code, 4);
}

TEST(Record, WritesBackWhatItRead) {
    const std::string text =
        R"({"code":1,"message":"\"é\n","items":[],"flags":[true,false],)"
        R"("best":{"count":2,"rate":0.1,"grade":1},"slots":{"3":"a"},"pair":[1,2],"rest":{"k":[1.5]}})";
    EXPECT_EQ(jsonText(toJson(parseRecord<Answer>(text))), text);
}

}  // namespace
}  // namespace engine
