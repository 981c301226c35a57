#include <gmock/gmock.h>

#include "engine/assets/bundle.h"
#include "engine/platform/device.h"
#include "tools/scaffolding/equipment_test_row.h"
#include "tools/scaffolding/game_mode.h"
#include "tools/scaffolding/in_game_msg.h"
#include "tools/scaffolding/ui_hooks.h"

namespace {

using which = InGameMsg::which;

static_assert(sizeof(equipment_Test) == sizeof(std::string) + 76 * sizeof(int));

struct Prototype : testing::Test {
    std::vector<std::string> log;
    LogListener listener{[this](LogLevel, std::string_view line) { log.emplace_back(line); }};
    Engine engine;
};

TEST_F(Prototype, MessagesFollowTheDeviceUntilALanguageIsChosen) {
    device().language = SystemLanguage::Japanese;
    EXPECT_EQ(InGameMsg::get(which::modTitle_Survival), "生き残り");
    InGameMsg::setLang("Korean");
    EXPECT_TRUE(InGameMsg::get(which::intro_Synopsis3).starts_with("[탐험가]의 경력의 시작인\n\n[놀이용"));
    InGameMsg::setLang("korean");
    EXPECT_TRUE(InGameMsg::get(which::intro_Synopsis3).starts_with("[탐험가]의 경력의 시작점인\n\n[놀이용"));
    EXPECT_EQ(InGameMsg::get(which::modTitle_GoingDown), "던젼 순찰");
    EXPECT_THROW(InGameMsg::get(which(12)), std::out_of_range);
}

TEST_F(Prototype, TheCatalogueIsOverlaidByItsResourceOrFallsBackToTheDefaults) {
    const auto loadFrom = [](const std::string& text) {
        builtinBundle().add("data/item_list_0.json", text);
        builtinBundle().releaseAssets();
        ShopData::loadFromJson("ignored");
    };
    EXPECT_FALSE(ShopData::getItem(ItemKind::Whip));
    ShopData::loadFromJson();
    loadFrom(R"({"item_list":[{"no":1,"name":"first","coin_price":5},{"no":1,"name":"later","real_price":7}]})");
    EXPECT_EQ(ShopData::getItem(ItemKind::Continue), (ShopItem{"later", ItemKind::Continue, -1, 7}));
    EXPECT_EQ(ShopData::getItem(ItemKind::Whip), (ShopItem{"WHIP", ItemKind::Whip, 10, 100}));

    loadFrom("");
    loadFrom("{");
    EXPECT_EQ(ShopData::getItem(ItemKind::Continue)->name, "CONTINUE");
    using testing::HasSubstr;
    EXPECT_THAT(log, testing::ElementsAre(HasSubstr("- 1 -"), HasSubstr("- 2 -"), HasSubstr("- 3 -")));
}

TEST_F(Prototype, AModeComplainsAboutStepsItLacksAndTheLastStageMakerIsCurrent) {
    struct Mode : GameModeBase {
        void restartStage() override {}
        void doRoutineWork() override {}
        void stopStage() override {}
        void stopStage(GameEndReason) override {}
    };
    const Ref<Mode> mode = Node::create("mode")->add<Mode>();
    mode->updateStageTimer();
    mode->applyItemNow(1);
    EXPECT_EQ(mode->addBonusStageTime(5), 0);
    EXPECT_THAT(log, testing::ElementsAre("DontCallMe", "DontCallMe", "DontCallMe"));

    Node::create("first")->add<StageMaker>();
    const Ref<StageMaker> second = Node::create("second")->add<StageMaker>();
    engine.step();
    EXPECT_EQ(StageMaker::current(), second);
}

}  // namespace
