#include "app/game_flow.h"
#include "screens/home/game_main_ui.h"
#include "screens/home/levelup_ui.h"
#include "tests/support/game/game_fixture.h"

namespace {

using Home = GameTest;

TEST_F(Home, Smoke) {
    server.request("/battle/start", {{"id", userId}, {"server_num", 1}, {"stage_num", 1}});
    passTime(3600);
    launchToTitle();
    pressPlay();
    ui.check("home");
    if (ui.shows("AddrewardUI")) ui.tap("AddrewardUI/OnClick_Close");
    homeUI().m_LevelupUI->beginLevelUp(1);
    homeUI().m_LevelupUI->endLevelUp();
    ui.settle();
    ui.check("level");
    ui.tap("LevelupUI/OnClick_Close");
    ui.tap("OnClick_Charge");
}

}  // namespace
