#include "screens/home/levelup_ui.h"
#include "screens/shop/ui_charge.h"
#include "tests/journeys/shop/shop_fixture.h"

namespace {

// The page stands in front of every popup. A level-up that opens meanwhile covers all but the page's bar, and the
// bar must stay within reach, or nothing could be tapped any more.
TEST_F(ShopTest, APopupThatOpensOverAPolicyPageLeavesItsBackButtonWithinReach) {
    enter("OnClick_Charge");
    ui.tap("UI_Charge/OnClick_Link_1");
    if (!webEngineFailure()) EXPECT_THAT(ui.pageText(), testing::HasSubstr("Purchases"));
    // As a battle's answer does.
    LevelupUI& levelUp = *homeUI().m_LevelupUI;
    levelUp.beginLevelUp(userData().m_Info.user_level);
    levelUp.endLevelUp();
    ui.waitFor("LevelupUI");
    ui.tap("OnClick_WebviewBack");
    EXPECT_FALSE(homeUI().m_UI_Charge->m_Webview);
    ui.tap("LevelupUI/OnClick_Close");
    ui.tap("UI_Charge/OnClick_Close");
}

}  // namespace
