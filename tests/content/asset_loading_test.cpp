/*
 * Runs the bundle manager against a seeded cache and checks what it hands out, what it logs and
 * when its callbacks run. The fixture collects log lines in log and the names of delivered sprites
 * in arrived, and the cases compare those lists after driving the manager. Queued loads make
 * progress while the engine runs, so such cases call engine.runFor before looking. The last cases
 * turn to the manifest, the scene lists, the development loader and the load timers.
 */
#include <gmock/gmock.h>

#include "content/assetbundle_mgr.h"
#include "content/bundle_file_loader.h"
#include "content/mini_game.h"
#include "content/normal_file_loader.h"
#include "content/resource_pool.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/layout.h"
#include "engine/core/format.h"
#include "engine/core/scenes.h"
#include "engine/render/sprite.h"
#include "tests/support/game/bundle_seed.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Members are built in the order written and destroyed in reverse, so log must stay above
// listener, whose callback appends to it. The constructor body runs after them, so the cache is
// seeded once the manager is already held.
struct AssetLoading : testing::Test {
    AssetLoading() {
        setConsoleLogLevel(LogLevel::Error);
        support::seedBundleCache();
    }

    void loadLater(const std::string& bundle, const std::string& name) {
        // The callback may run after the caller's temporary string is gone, so name is captured by
        // copy. A null sprite leaves no entry.
        manager->LoadFileAsync<Sprite>(bundle, name, [=, this](SpritePtr sprite) {
            if (sprite) arrived.push_back(name);
        });
    }

    std::vector<std::string> log, arrived;
    LogListener listener{[this](LogLevel, std::string_view line) { log.emplace_back(line); }};
    Engine engine;
    Ref<assetbundleMgr> manager = assetbundleMgr::inst();
};

TEST_F(AssetLoading, OpensABundleOnceAndRemembersAssetsByName) {
    const SpritePtr sprite = manager->LoadFrom<Sprite>("MiniGame", "popup");
    ASSERT_TRUE(sprite);
    // The bundle name is matched without regard to case, and a repeated request returns the same
    // object. Asking for a name as another type gives null.
    EXPECT_EQ(manager->LoadFrom<Sprite>("minigame", "popup"), sprite);
    EXPECT_FALSE(manager->LoadFrom<TextAsset>("minigame", "popup"));
    EXPECT_FALSE(manager->LoadFrom<Node>("minigame", "minigameStage"));
    EXPECT_TRUE(manager->LoadFrom<TextAsset>("minigame", "minigameStage"));
    EXPECT_THAT(log, Contains("번들: asset ab type converting fail. ab: minigame, file: popup"));

    EXPECT_FALSE(manager->LoadFrom<Sprite>("pet", "cat"));
    EXPECT_FALSE(manager->LoadAssetBundle("pet"));
    EXPECT_THAT(log, Contains("fail to load resource.. bundle: pet, objName: cat"));
    EXPECT_THAT(manager->GetLoadedAssetBundleNames(), ElementsAre("minigame"));
}

TEST_F(AssetLoading, ATemplateAnswersForItsComponentsUntilItsBundleIsReleased) {
    const Ref<Node> root = manager->LoadFrom<Node>("minigame", "MiniGame_Canvas");
    EXPECT_EQ(manager->LoadFrom<MiniGameUI>("minigame", "MiniGame_Canvas")->node(), root);
    EXPECT_FALSE(manager->LoadFrom<ResourcePool>("minigame", "MiniGame_Canvas"));
    // The template survives UnloadBundles, while ReleaseAllAssetBundle below destroys it: reloaded
    // is const and still turns false, because a Ref notices the end of its object.
    manager->UnloadBundles({"minigame", "pet"});
    EXPECT_TRUE(root);

    const Ref<Node> reloaded = manager->LoadFrom<Node>("minigame", "MiniGame_Canvas");
    manager->ReleaseAllAssetBundle();
    EXPECT_FALSE(reloaded);
    EXPECT_THAT(manager->GetLoadedAssetBundleNames(), IsEmpty());
}

TEST_F(AssetLoading, TheQueueKeepsItsOrderAndSkipsWhatIsRemovedOrMissing) {
    loadLater("pet", "cat");
    // Of the six requests, cat and absent cannot be found, and fenro and aren are taken out while
    // waiting, so sarn and tarsk remain, in the order asked.
    for (const char* name : {"sarn", "fenro", "absent", "tarsk"}) loadLater("minigame", name);
    loadLater("textures", "aren");
    manager->RemoveAsyncLoadFile("minigame", "fenro");
    manager->RemoveAsyncLoadBundleFiles("textures");
    EXPECT_THAT(arrived, IsEmpty());
    engine.runFor(1);
    EXPECT_THAT(arrived, ElementsAre("sarn", "tarsk"));

    loadLater("minigame", "rindle");
    // The earlier removal dropped what was queued at that moment and put no ban on the bundle, so
    // the same request now arrives.
    loadLater("textures", "aren");
    manager->RemoveAsyncLoadFile("minigame", "rindle");
    engine.runFor(1);
    EXPECT_THAT(arrived, ElementsAre("sarn", "tarsk", "aren"));
}

TEST_F(AssetLoading, APreloadTakesOverTheBundlesThatAreHeldOpen) {
    allData& data = allData::inst();
    data.all_assetbundle_list = {data.all_bundle_info_dict->at("data").request().wait()};
    manager->init();
    int ends = 0;
    // With true the end callback runs but no bundle is listed; the second call leaves data listed
    // as loaded. No frame passes before ends is compared with 2, so both callbacks run inside
    // their calls.
    manager->assetLoader->PreloadFiles([&] { ++ends; }, true);
    EXPECT_THAT(manager->GetLoadedAssetBundleNames(), IsEmpty());
    manager->assetLoader->PreloadFiles([&] { ++ends; });
    EXPECT_THAT(manager->GetLoadedAssetBundleNames(), ElementsAre("data"));
    EXPECT_EQ(ends, 2);
}

TEST_F(AssetLoading, ABundleEventOutlivesAMissingOrFailingSubscriber) {
    const auto failures = [this](std::string_view event) {
        return std::ranges::count(log, fmt::format("번들:다운: {} 콜 실패", event));
    };
    // With no subscriber added yet, the load still logs a failed call, which is why the counts
    // below are 2 for loading and 1 for unloading.
    manager->LoadAssetBundle("minigame", true);
    EXPECT_EQ(failures("onLoad_AssetBundleFile"), 1);

    std::vector<std::string> heard;
    for (auto* event : {&manager->onLoad_AssetBundleFile, &manager->onUnload_AssetBundleFile}) {
        // The failing subscriber is added first, so heard fills up only if its exception does not
        // stop the next one. data is heard twice, from the load and from the release.
        event->add([](const std::string&) { throw std::runtime_error("broken subscriber"); });
        event->add([&heard](const std::string& name) { heard.push_back(name); });
    }
    manager->LoadAssetBundle("data", true);
    manager->ReleaseAssetBundle("data", false);
    EXPECT_EQ(failures("onLoad_AssetBundleFile"), 2);
    EXPECT_EQ(failures("onUnload_AssetBundleFile"), 1);
    EXPECT_THAT(heard, ElementsAre("data", "data"));
    EXPECT_THAT(log, Not(Contains(HasSubstr("broken subscriber"))));
}

TEST_F(AssetLoading, ThePoolHoldsItsListUntilTheBundleIsReleased) {
    Layout::define("ResourcePool", R"(<Node script="ResourcePool">
        <Node script="PoolInfo" bind="preloadTemplateInfos" assetBundleName="minigame" objectName="sarn" repeat="2"/>
    </Node>)");
    manager->init();
    const Ref<ResourcePool> pool = manager->resourcePool;
    EXPECT_FALSE(pool->FindObject("minigame", "sarn"));
    bool done = false;
    pool->Preload([&] { done = true; });
    engine.runFor(1);
    EXPECT_TRUE(done && pool->FindObject("minigame", "sarn").as<Sprite>());

    // The sprite is already loaded, so the callback runs inside this call, without the frames that
    // a queued load waits for.
    loadLater("minigame", "sarn");
    EXPECT_THAT(arrived, ElementsAre("sarn"));
    manager->ReleaseAssetBundle("minigame", false);
    EXPECT_FALSE(pool->FindObject("minigame", "sarn"));
}

TEST_F(AssetLoading, AManifestIsReadInSinglePrecisionOrReplacedByTheShippedList) {
    const ab::AssetBundleInfos& infos = allData::inst().assetBundleInfos;
    const size_t packed = infos.size();
    assetbundleMgr::load_assetbundlelist_json(
        R"([{"name":"Data","crc":4294967295,"size":10.9},{"name":"minigame","crc":1,"size":1}])");
    ASSERT_EQ(infos.size(), 2u);
    // 4294967295 needs 32 significant bits and a float keeps 24, so it rounds up to 4294967296;
    // the size 10.9 is cut to 10. Data is written first but ends up at index 1.
    EXPECT_EQ(std::tuple(infos[1].bundleName, infos[1].checksum, infos[1].size), std::tuple("Data", 4294967296, 10));

    for (const char* text : {"", "{}", R"([{"name":"data","size":1}])", R"([{"name":"data","crc":1,"size":"many"}])",
                             R"([{"name":"data","crc":1,"size":null}])", R"([{"name":"data","crc":1,"size":[5]}])"}) {
        // Text that is no list, or a list with one unusable entry, is rejected as a whole, and the
        // list has its packed number of entries again.
        assetbundleMgr::load_assetbundlelist_json(text);
        EXPECT_EQ(infos.size(), packed) << text;
        EXPECT_EQ(infos.at(0).checksum, 0) << text;
    }
    // A number that is no count of bytes counts as none, and the entry keeps its checksum.
    assetbundleMgr::load_assetbundlelist_json(
        R"([{"name":"a","crc":1,"size":-0},{"name":"b","crc":2,"size":"7"},{"name":"c","crc":3,"size":9007199254740992},)"
        R"({"name":"d","crc":4,"size":-1},{"name":"e","crc":5,"size":-0.5},{"name":"f","crc":6,"size":1e300},)"
        R"({"name":"g","crc":7,"size":9007199254740994},{"name":"h","crc":8,"size":1e400}])");
    std::vector<std::tuple<std::string, int64_t, int64_t>> read;
    for (const auto& info : infos) read.emplace_back(info.bundleName, info.checksum, info.size);
    // 2^53 is still kept as a size. The next double, 2^53 + 2, would round to 2^53 in single
    // precision, so its 0 shows that the limit is tested before any such rounding.
    EXPECT_THAT(read, ElementsAre(std::tuple("a", 1, 0), std::tuple("b", 2, 7), std::tuple("c", 3, int64_t(1) << 53),
                                  std::tuple("d", 4, 0), std::tuple("e", 5, 0), std::tuple("f", 6, 0),
                                  std::tuple("g", 7, 0), std::tuple("h", 8, 0)));
    // Each is warned of by its name and its size as written, also one past what a double holds.
    for (const char* warned : {"\"d\": the size -1 is", "\"f\": the size 1e300 is", "\"h\": the size 1e400 is"}) {
        EXPECT_THAT(log, Contains(HasSubstr(warned)));
    }
}

TEST_F(AssetLoading, SceneListsComeFromTheShippedTemplate) {
    manager->init();
    const auto lists = dynamic_cast<ab::BundleFileLoader&>(*manager->assetLoader).assetBundleSceneFileInfo;
    EXPECT_THAT(lists->FindSceneBundleFileList("battle").value(), ElementsAre("sounds", "textures"));
    EXPECT_TRUE(lists->DonotUnloadBundles("battle") && lists->NeedToLoadOnPrev("gamemain"));
    EXPECT_FALSE(lists->NeedToLoadOnPrev("battle") || lists->FindSceneBundleFileList("world"));
}

TEST_F(AssetLoading, TheDevelopmentLoaderCompletesAtOnceAndNamesSoundSources) {
    ab::NormalFileLoader loader;
    loader.DownloadAssetBundle(
        allData::inst().assetBundleInfos[0], [&](float progress) { arrived.push_back(toText(progress)); },
        [&](const ab::AssetBundleInfo& info) { arrived.push_back(info.bundleName); }, {});
    EXPECT_THAT(arrived, ElementsAre("1", "minigame"));

    // A BGM or SE prefix outranks the ending, so BGM_OGG gets .wav while hit_OGG gets .ogg; a name
    // with neither gets .mp3.
    for (const auto& [name, extension] : std::map<std::string, std::string>{
             {"BGM_OGG", ".wav"}, {"SE_Test1", ".wav"}, {"hit_OGG", ".ogg"}, {"hit_WAV", ".wav"}, {"hit", ".mp3"}})
        EXPECT_EQ(loader.GetAssetFilePath("Sounds", name), "assets/sound/" + name + extension);
    EXPECT_FALSE(loader.GetAssetFilePath("data", "hit"));
}

TEST_F(AssetLoading, TimersLogSlowLoadsAndAreKeptByScene) {
    TimeChecker checker{"load", 60, 600};
    checker.Stop(true);
    EXPECT_THAT(log, Not(Contains(HasSubstr("time> load"))));
    // Moving the start back 100 seconds stands in for a slow load. The elapsed time is slightly
    // above 100, so the log is matched on the leading digits.
    checker.startTime -= std::chrono::seconds(100);
    EXPECT_GE(checker.Stop(true), 100);
    EXPECT_THAT(log, Contains(HasSubstr("time> load: 10")));

    LoadingTimeCheckerList list;
    list.Start("data");
    list.Start("data");
    EXPECT_THAT(log, Contains("duplicated time checker: data"));
    EXPECT_GT(list.Stop("data"), 0);
    service<Scenes>().define("next", [](const std::string& name) { return Node::createDetached(name); });
    service<Scenes>().loadNow("next");
    // Timers belong to the scene they were started in: under next there is no data timer to stop,
    // so the result is 0, and the text lists data under the first scene, whose name is empty.
    EXPECT_EQ(list.Stop("data"), 0);
    EXPECT_THAT(list.ToString("T"), testing::ContainsRegex("s\n\n-- scene: \ndata: .*s\n\n-- scene: next\n\n$"));
}

}  // namespace
