#pragma once

#include "app/game_global.h"
#include "data/master.h"
#include "engine/widgets/text.h"
#include "screens/gacha/gacha.h"
#include "tests/support/game/game_fixture.h"
#include "ui/texts.h"

class GachaTest : public GameTest {
protected:
    /// From the login to the character page, or to the page of another button.
    void enter(const char* pageButton = nullptr) {
        logIn();
        ui.tap("OnClick_PlayGacha");
        ui.waitFor("GachaCharUI");
        if (pageButton) ui.tap(pageButton);
    }

    static GachaUI& hub() { return *gameGlobal().GachaScene->m_GachaUI; }
    void closeResults() { ui.tap("GachaWeponPopup/On_Click_Close"); }

    /// The next request for the path is not run, and gets this `data`.
    void answerWith(const std::string& path, JsonObject data) {
        injectFault(path, "replace", {{"body", jsonText(JsonObject{{"code", 200}, {"data", std::move(data)}})}});
    }
};
