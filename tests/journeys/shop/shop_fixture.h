#pragma once

#include "data/master.h"
#include "engine/core/format.h"
#include "engine/platform/settings.h"
#include "engine/widgets/text.h"
#include "screens/home/game_main_ui.h"
#include "tests/support/game/game_fixture.h"

class ShopTest : public GameTest {
protected:
    /// Logs in and taps a button of the home screen.
    void enter(const char* button) {
        logIn();
        setSetting("product_prices", "assets/product_prices.json");
        ui.tap(button);
    }

    void buyInStore(int group, int number) {
        server.command("purchase", {{"id", userId}, {"group", group}, {"number", number}});
    }

    /// The next request for the path gets this answer and does not run.
    void answerWith(const std::string& path, const std::string& body) {
        injectFault(path, "replace", {{"body", body}});
    }

    int64_t emeralds() const { return account().info.game_cash; }

    void expectTopBarIsCurrent() {
        EXPECT_EQ(homeUI().m_Cash->text(), grouped(emeralds()));
        EXPECT_EQ(homeUI().m_Gold->text(), grouped(account().info.game_money));
    }
};
