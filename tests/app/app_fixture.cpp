/*
 * Prepares the running client for a test: the start scene is loaded first, then the sample
 * database and the chosen language are put in before the sounds take their first data, and one
 * frame is run at the end.
 */
#include "tests/app/app_fixture.h"

#include "app/game_global.h"
#include "app/startup/app_main.h"
#include "engine/audio/audio.h"
#include "tests/support/game/game_fixture.h"

AppTest::AppTest() {
    service<Scenes>().loadNow("start");
    // Disabled before its first frame, the application object never begins the start-up road.
    gameGlobal().main->setEnabled(false);
    dataManager().setDatabase(Database(shareFolder() / "content/DB.sqlite"));
    userData().option.language.lanInGame = support::chosenLanguage();
    sounds().init_FirstData();
    // Connected before that first frame, so clips played during it are recorded too.
    audio().played.add(&sounds(), [this](const AudioClip& clip) { heard.push_back(clip.name()); });
    ui.step();
}

Ref<Node> AppTest::build(std::string_view xml) { return Layout("test", xml).create(); }

void AppTest::loadSounds() {
    Bundle bundle("sounds", shareFolder() / "content/bundles/sounds");
    sounds().takeClipsFrom(bundle);
    sounds().init_voiceData();
    sounds().init_BgmData();
    sounds().init_SEData();
}
