/*
 * Checks the layer between the engine and the game: managers that exist once, the start process,
 * scenes that stay loaded, the files of a player's profile and the JSON tables. Most tests run
 * inside the prepared client. Those of the local files own an engine and a temporary profile
 * instead, so that they can end the client and start it again over the same files.
 */
#include "app/app_main_base.h"
#include "app/external_json_data.h"
#include "app/game_config.h"
#include "app/game_flow.h"
#include "app/game_global.h"
#include "app/scene_manager.h"
#include "engine/platform/preferences.h"
#include "tests/app/app_fixture.h"
#include "tests/support/stub_server.h"

using testing::ElementsAre;

namespace {

struct Manager : Singleton<Manager> {
    int inits = 0;
    Ref<Manager> seenInInit;

    void Init() override {
        ++inits;
        // Asking for the instance from inside its own initialisation must give this very object,
        // so it has to be known before Init runs.
        seenInInit = inst();
    }
};

using Singletons = AppTest;

TEST_F(Singletons, AreFoundOnceAndNeverComeBackAfterTheirEnd) {
    // Before any manager exists, asking for one is an error and not an empty result.
    EXPECT_THROW(Manager::inst(), std::logic_error);
    const Ref<Manager> manager = Node::create("manager", Node::create("holder"))->add<Manager>();
    EXPECT_EQ(Manager::inst(), manager);
    EXPECT_EQ(Manager::inst()->inits, 1);
    EXPECT_EQ(manager->seenInInit, manager);
    // The manager was made under a holder but has left it for the top of the tree, so the end of
    // the holder would not take it along.
    EXPECT_FALSE(manager->node()->parent());

    manager->node()->destroy();
    ui.step();
    // A new manager added after the first one's end is not taken up: the instance stays empty, and
    // the request leaves one line in the log.
    Node::create("another")->add<Manager>();
    EXPECT_FALSE(Manager::inst());
    EXPECT_EQ(logged("Manager' already destroyed. Returning null."), 1);
}

TEST_F(Singletons, MayStayWithTheirScene) {
    const Ref<Node> holder = Node::create("holder");
    // The flag is cleared before the instance is first asked for, and the manager then remains
    // under its holder.
    Node::create("manager", holder)->add<Manager>()->dontDestroy = false;
    EXPECT_EQ(Manager::inst()->node()->parent(), holder);
}

struct Application : AppMainBase {
    std::vector<std::string> steps;

    using AppMainBase::onStart;
    Routine AppRunProcess() override {
        // The first stage waits a frame before it notes itself. If the second stage did not wait
        // for the first, "finished" would come before "run" in the list.
        co_await nextFrame();
        steps.emplace_back("run");
    }
    Routine AppRunProcessFinished() override { co_return void(steps.emplace_back("finished")); }
    void onRestartGame() override {}
};

using StartProcess = AppTest;

TEST_F(StartProcess, RunsItsTwoStagesInOrderAndOnlyOnce) {
    const Ref<Application> application = Node::create("application")->add<Application>();
    EXPECT_EQ(application->AppState(), GameState::NONE);
    ui.step(3);
    // The engine has already started the process in the frames before. This second call must leave
    // the steps as they are and log that the function ran twice.
    application->onStart();
    ui.step(3);
    EXPECT_EQ(application->AppState(), GameState::RUN);
    EXPECT_THAT(application->steps, ElementsAre("run", "finished"));
    EXPECT_EQ(logged("이 함수가 두번 실행 됨"), 1);
}

struct TeamRoot : Scene {
    int closings = 0;
    void Close() override { ++closings; }
};
REGISTER_COMPONENT(TeamRoot, Scene);

struct SceneLoading : AppTest {
    SceneLoading() {
        // The scene's root component refers to a canvas beside it, which lets the tests see its
        // interface switched on and off apart from the root itself.
        Layout::define("team", R"(<Node><Node script="TeamRoot" m_type="TEAM" m_uiRoot="@Screen"/>
                                        <Canvas name="Screen"/></Node>)");
    }

    void load(SceneType type = SceneType::TEAM) {
        SceneManager::inst()->LoadSceneAsync(
            type, true, false, [this](float) { ++reports; }, [this](const Ref<Scene>& root) { roots.push_back(root); });
    }

    int reports = 0;
    std::vector<Ref<Scene>> roots;
};

TEST_F(SceneLoading, LoadsOnceStaysResidentClosesAndUnloads) {
    load();
    // The second request comes while the first is still loading. Both callbacks receive the same
    // root, and the tree holds one copy.
    load();
    ui.step(2);
    const Ref<TeamRoot> root = findComponent<TeamRoot>();
    EXPECT_THAT(roots, ElementsAre(root, root));
    EXPECT_EQ(engine.tree().getAllInChildren<TeamRoot>().size(), 1u);
    EXPECT_GT(std::exchange(reports, 0), 0);

    // Without the last argument, disabling closes the scene but leaves it loaded, which is why the
    // root can still be used below.
    SceneManager::inst()->DisableSceneAsync(SceneType::TEAM);
    EXPECT_EQ(root->closings, 1);
    root->setActive(false);
    EXPECT_FALSE(root->m_uiRoot->activeSelf());
    // For a resident scene the interface is visible again before the call returns, while the
    // callback follows in the next frame. That is why two roots are counted first and three after
    // the step, with no progress reported.
    load();
    EXPECT_TRUE(root->m_uiRoot->activeSelf());
    EXPECT_EQ(roots.size(), 2u);
    ui.step();
    EXPECT_THAT(roots, ElementsAre(root, root, root));
    EXPECT_EQ(reports, 0);

    // With the last argument true the scene is removed: after two frames the reference is empty
    // and the manager no longer knows the type.
    SceneManager::inst()->DisableSceneAsync(SceneType::TEAM, false, false, true);
    ui.step(2);
    EXPECT_FALSE(root);
    EXPECT_FALSE(SceneManager::inst()->GetScene(SceneType::TEAM));
}

TEST_F(SceneLoading, ASecondRootNeitherReplacesNorRemovesTheFirst) {
    load();
    ui.step(2);
    // The second root announces itself under the same type and then goes. Its end must not clear
    // the entry that belongs to the first.
    build(R"(<Node script="TeamRoot" m_type="TEAM"/>)")->destroy();
    ui.step();
    EXPECT_EQ(logged("Already scene contain"), 1);
    EXPECT_EQ(SceneManager::inst()->GetScene(SceneType::TEAM), roots.at(0));
}

TEST_F(SceneLoading, ASceneWithoutItsRootIsAnError) {
    Layout::define("chat", "<Node><Node/></Node>");
    ui.expectError("chat has no root");
    load(SceneType::CHAT);
    ui.step(2);
    // The callback is not run at all when the layout holds no scene component.
    EXPECT_TRUE(roots.empty());
}

struct LocalFiles : testing::Test {
    TemporaryFolder profile;
    // Declared after the folder, the engine is destroyed before it, so the files outlive the
    // client that uses them.
    std::optional<Engine> engine;

    void restart() {
        engine.reset();
        engine.emplace();
        startClient({.profile = profile.path()});
    }
};

TEST_F(LocalFiles, TheClientStartsWhateverTheyHold) {
    using enum qel::Enum::Language;
    // Each case gives the settings file, the snapshot, whether the settings count as loaded, and
    // the language. The case without files has to come first, because the others leave theirs in
    // the shared profile. A language out of range, such as 9 or -1, falls back to JP. Settings
    // with 0 give KO beside a broken snapshot, and a snapshot with 2 gives EN beside broken
    // settings.
    const std::tuple<const char*, const char*, bool, Language> cases[] = {
        {nullptr, nullptr, false, JP},
        {"", "", false, JP},
        {"{\"gen\": {", "\xff\xfe", false, JP},
        {"[1]", "7", false, JP},
        {R"({"gen": 3, "tutorial": []})", R"({"option": 1})", true, JP},
        {R"({"gen": {"dfLanguage": 9}})", R"({"option": {"language": {"lanInGame": -1}}})", true, JP},
        {R"({"gen": {"dfLanguage": 0}})", "broken", true, KO},
        {"broken", R"({"option": {"language": {"lanInGame": 2}}})", false, EN}};
    for (const auto& [config, snapshot, configLoaded, language] : cases) {
        SCOPED_TRACE(config ? config : "no files");
        if (config) writeFile(profile.path() / "cfg_1", config);
        if (snapshot) writeFile(profile.path() / "udt_1", snapshot);
        restart();
        EXPECT_EQ(dataManager().CurState().isConfigDtLoaded, configLoaded);
        EXPECT_TRUE(dataManager().CurState().isUserDtLoaded);
        EXPECT_EQ(userData().option.language.lanInGame, language);
        // Members that the files do not give keep their defaults, whichever file was unreadable.
        EXPECT_EQ(GameConfig::gen().gridMapCellPosKeyAllowDcml, 3);
        EXPECT_EQ(GameConfig::tutorial().showQuickHelpMaxCount, 40);
    }
}

TEST_F(LocalFiles, SettingsSnapshotAndVolumesSurviveARestart) {
    restart();
    GameConfig::gen().dfLanguage = Language::EN;
    GameConfig::tutorial().reset();
    GameConfig::debugOption().showFPS = true;
    EXPECT_TRUE(dataManager().SaveConfigData());
    // The action runs before the snapshot is written, so the 77 it sets is found after the
    // restart.
    userData().beforeSavingAction = [] { userData().m_LevelUp_Exp = 77; };
    dataManager().SaveUserData();
    sounds().save_to_file(false, 0.8f, true, 0.25f, true);

    restart();
    EXPECT_EQ(GameConfig::gen().dfLanguage, Language::EN);
    EXPECT_TRUE(GameConfig::tutorial().InGameModeOn);
    // The debug options are not carried over a restart, unlike the general and tutorial settings
    // saved with them.
    EXPECT_FALSE(GameConfig::debugOption().showFPS);
    EXPECT_EQ(userData().m_LevelUp_Exp, 77);
    EXPECT_FALSE(userData().dateLastSave.empty());
    sounds().load_and_apply();
    // Music was saved as off with a volume of 0.8. It plays at 0, but the volume is kept and
    // returns when music is switched on.
    EXPECT_EQ(sounds().getVolume_Music(), 0);
    EXPECT_EQ(sounds().getVolume_Fx(), 0.25f);
    sounds().save_bgm_on(true);
    sounds().load_and_apply();
    EXPECT_FLOAT_EQ(sounds().getVolume_Music(), 0.8f);
}

// What a save killed before its rename left: a draft as large as the file, which the next start removes.
TEST_F(LocalFiles, TheStartRemovesTheDraftsOfItsOwnFiles) {
    const auto drafts = {"cfg_1.x3Fq9Z", "udt_1.Ab12Cd", "preferences.json.Qw3Er5"};
    for (const char* draft : drafts) writeFile(profile.path() / draft, "draft");
    // The same kind of ending on a name that is not the client's own must be left alone.
    writeFile(profile.path() / "notes.Ab12Cd", "kept");
    restart();
    preferences();
    for (const char* draft : drafts) EXPECT_FALSE(std::filesystem::exists(profile.path() / draft)) << draft;
    EXPECT_TRUE(std::filesystem::exists(profile.path() / "notes.Ab12Cd"));
}

TEST_F(LocalFiles, TheDeploymentKeysComeFromTheSettings) {
    restart();
    EXPECT_EQ(GameGlobal::attributionDevKey() + GameGlobal::storeAppId(), "");
    setSetting("attribution_dev_key", "key");
    EXPECT_EQ(GameGlobal::attributionDevKey(), "key");
}

TEST_F(LocalFiles, ASettingSwitchesTheOverlayOn) {
    writeFile(profile.path() / "settings.json", R"({"developer_overlay": true})");
    // The engine is started by hand here because restart passes a profile and no settings file.
    engine.emplace();
    startClient({.settings = profile.path() / "settings.json"});
    EXPECT_TRUE(findNode("dev_overlay"));
}

using JsonTables = AppTest;

TEST_F(JsonTables, FileObjectsAsRowsAndComeBackFromAFileOrAServer) {
    ExternalJsonData tables(profileFolder());
    // Only members that are objects become rows: the version is kept apart, the count is dropped,
    // and the sword remains. Its empty list is dropped as well, which leaves three of its four
    // fields.
    tables.AddData("items", Json::parse(R"({"version": "7", "count": 2,
        "sword": {"weight": 0.1, "rare": true, "tags": [], "cost": {"gold": 5, "note": "x"}}})"));
    ui.expectError("AddData already contain");
    tables.AddData("items", Json::parse("{}"));
    tables.SaveToLocal("tables");

    const StubServer server({{"/tables", readFile(profileFolder() / "tables").value()}});
    ExternalJsonData fromFile(profileFolder()), fromServer({}, server.url("/tables"));
    fromFile.LoadFromLocal("tables");
    startTask(fromServer.LoadFromServer());
    ui.expectError("LoadFromServer - occurs error");
    // The failed request must leave the rows that were loaded from the file, since the same object
    // is compared below.
    startTask(fromFile.LoadFromServer(server.url("/nothing")));
    ui.settle();

    for (const ExternalJsonData* data : {&tables, &fromFile, &fromServer}) {
        ASSERT_EQ((*data)["items"].size(), 1u);
        const auto& row = (*data)["items"].at("sword");
        EXPECT_EQ(row.size(), 3u);
        EXPECT_EQ(std::get<std::string>(row.at("weight")), "0.1");
        EXPECT_EQ(std::get<std::string>(row.at("rare")), "True");
        // Scalars in a row become text, but a string inside a nested object keeps its JSON quotes.
        EXPECT_EQ(std::get<TextDictionary>(row.at("cost")).at("note"), "\"x\"");
        EXPECT_EQ(std::get<std::string>(data->JsonFileVersion().at("items")), "7");
    }

    TextDictionary uneven;
    uneven.keys = {"a", "b"};
    EXPECT_THAT([&] { uneven.afterRestore(); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("2 keys and 0 values")));
}

}  // namespace
