/*
 * Drives the resource manager through loads of zipped bundles, taken from a temporary folder or a
 * stub HTTP server, and checks which ones it holds, what it logs and what the progress panel
 * shows. The fixture points the manager at the folder, and a manifest has to be kept before a load
 * of all bundles can succeed. Loads are routines that are run to their end before anything is
 * checked, so the expectations see a settled state.
 */
#include "app/external_json_data.h"
#include "app/path.h"
#include "engine/assets/bundle_cache.h"
#include "engine/widgets/text.h"
#include "tests/app/app_fixture.h"
#include "tests/support/stub_server.h"
#include "tests/support/zip_of.h"
#include "ui/progress.h"

using testing::ElementsAre;
using testing::Pair;

namespace {

struct Resources : AppTest {
    // Members are initialised before this body runs, so the folder and the manager are ready
    // although they are declared further down.
    Resources() { manager->m_InfoInBuildResource.basicRootPath = folder.path(); }

    // The name serves both as the path below the root folder and as the bundle's name in the
    // manager.
    void ship(const std::string& name, const std::map<std::string, std::string>& entries) const {
        writeFile(folder.path() / name, zipOf(entries));
    }
    void keepManifest(const std::string& json) {
        ship("AssetBundles", {{"AssetBundleManifest.json", json}});
        run(manager->InBuildAsscessParentsManifestAsync(true));
    }
    void run(Routine routine) {
        const RoutineHandle handle = startTask(std::move(routine));
        ui.waitUntil("the load", [&] { return !handle.running(); });
    }

    TemporaryFolder folder;
    Ref<ResourceManager> manager = ResourceManager::inst();
};

TEST_F(Resources, TheInBuildLoadSucceedsOnlyOnceEveryBundleIsThere) {
    // The two in-build bundles depend on each other, so following dependencies must not go round
    // for ever. The manifest also names an outbuild bundle that is never shipped; the in-build
    // load has to pass over it, which is why the counts below are 2 and not 3.
    keepManifest(R"({"inbuild/data/items": {"dependencies": ["inbuild/scenes/team"]}, "outbuild/music": {},
                     "inbuild/scenes/team": {"dependencies": ["outbuild/music", "inbuild/data/items"]}})");
    ship("inbuild/data/items", {{"swords.json", R"({"1": {"name": "Edge"}})"}, {"icon.png", "not read"}});
    ui.expectError("inbuild/scenes/team");
    run(manager->InBuildBundlesAllLoadProcess());
    EXPECT_FALSE(manager->InfoInBuildResource().isAllBundleLoaded);
    EXPECT_EQ(logged("LoadInBulidBundles : True"), 0);

    ship("inbuild/scenes/team", {{"team.xml", "<Node/>"}});
    run(manager->InBuildBundlesAllLoadProcess());
    // The repeat is deliberate: it must find everything loaded, log that once and leave the counts
    // at 2.
    run(manager->InBuildBundlesAllLoadProcess());
    const InBuildBundleInfo info = manager->InfoInBuildResource();
    EXPECT_EQ(std::tuple(info.isAllBundleLoaded, info.iBundleMaxCount, info.iBundleLoadedCount),
              std::tuple(true, 2, 2));
    EXPECT_EQ(logged("already Load InBUildBundles"), 1);
    EXPECT_EQ(manager->GetSceneBunbleNameFromDictionary(SceneType::TEAM), "inbuild/scenes/team");
    EXPECT_EQ(manager->GetSceneBunbleNameFromManifest(SceneType::CHAT), "");
    // Dependencies are followed through other bundles: items needs team, and team needs music. The
    // way back from team to items does not put the bundle in its own list.
    EXPECT_THAT(manager->GetDependencyBundleNamesFromScene("inbuild/data/items"),
                ElementsAre("inbuild/scenes/team", "outbuild/music"));

    run(dataManager().LoadJsonDataFromBundles());
    EXPECT_EQ(std::get<std::string>((*dataManager().JsonDt())["swords"].at("1").at("name")), "Edge");
}

TEST_F(Resources, ABundleIsUnloadedWithItsLastUser) {
    const std::string name = "inbuild/sprites";
    ship(name, {{"a.txt", "a"}});
    run(manager->LoadAssetBundleAsync(name));
    // The bundle is listed twice, and it takes the third unload below to drop it. The unknown name
    // must not make the call fail.
    manager->IncreaseRefDependencyBundlese({name, name, "unknown"});
    manager->UnloadAssetBundle(name, true);
    manager->UnloadAssetBundle(name, false);
    EXPECT_TRUE(manager->IsLoadedDependencyBundle(name));
    manager->UnloadAssetBundle(name, true);
    EXPECT_FALSE(manager->IsLoadedDependencyBundle(name));
}

TEST_F(Resources, ANameOutsideTheTwoRootsLoadsNothing) {
    ship("inbuild/inner", {{"a.txt", "a"}});
    ship("other", {{"a.txt", "a"}});
    ui.expectError("bad name");
    // The file "other" does exist, and the last name begins with a permitted root but leads out of
    // it, so neither a check for the file nor one of the prefix would be enough. The callback
    // fails the test if a load reports success.
    for (const char* name : {"", "other", "inbuild/../other"}) run(manager->LoadAssetBundleAsync(name, [] { FAIL(); }));
}

TEST_F(Resources, TheDownloadReportsFailuresAndDropsOldVersions) {
    const std::string zip = zipOf({{"a.txt", "a"}});
    // Nothing is served for outbuild/lost, which makes its download fail later on.
    const StubServer server({{"/outbuild/first", zip}, {"/outbuild/second", zip}});
    Path::WebProtocol::cdnRootURI_4Bundle() = server.url("/");
    const auto panel = build<progress>(R"(<Canvas><Column script="progress">
        <Node bind="m_rtEachProgerss"/><Node bind="m_rtTotalProgerss"/>
        <Text bind="m_txLoadCount"/><Text bind="m_txLoadSzie"/><Text bind="m_txLoadSzie2"/></Column></Canvas>)");

    run(manager->AtOnceOutBuildLoadAsync());
    EXPECT_FALSE(manager->InfoOutBuildResource().isAllBundleLoaded) << "no manifest was kept";
    // The server has this bundle, but with no manifest kept it must not load.
    run(manager->LoadAssetBundleAsync("outbuild/second", [] { FAIL(); }));
    EXPECT_FALSE(manager->IsLoadedDependencyBundle("outbuild/second"));

    keepManifest(R"({"outbuild/first": {"hash": "old"}, "outbuild/lost": {"hash": "1"}})");
    ui.expectError("occurs error during " + server.url("/outbuild/lost"));
    run(manager->AtOnceOutBuildLoadAsync(panel->AcRenewalEachLoadedComplete, panel->AcRenewalEachLoading));
    EXPECT_FALSE(manager->InfoOutBuildResource().isAllBundleLoaded);
    EXPECT_EQ(logged("AtOnceOutBuildLoadAsync is Success"), 0);
    // One failed bundle keeps the whole load from counting as a success, yet the panel still shows
    // the bundle that did complete.
    EXPECT_EQ(panel->m_txLoadCount->text(), "LoadComplete : outbuild/first (1/0)");
    EXPECT_EQ(panel->m_txLoadSzie2->text(), "LoadedSize : 0MB");

    // This name is not in the manifest kept above. The bundle loads all the same, and the lack of
    // a hash is logged.
    run(manager->LoadAssetBundleAsync("outbuild/second"));
    EXPECT_TRUE(manager->IsLoadedDependencyBundle("outbuild/second"));
    EXPECT_EQ(logged("the manifest has no hash of outbuild/second"), 1);
    EXPECT_THAT(manager->GetCachedBundle("outbuild/second"), ElementsAre(Pair("outbuild/second", "")));

    keepManifest(R"({"outbuild/first": {"hash": "new"}, "outbuild/second": {"hash": "1"}})");
    run(manager->AtOnceOutBuildLoadAsync());
    EXPECT_TRUE(manager->InfoOutBuildResource().isAllBundleLoaded);
    // The hash changed from "old" to "new", and a single entry shows that the old version was
    // dropped from the cache.
    EXPECT_THAT(manager->GetCachedBundle("outbuild/first"), ElementsAre(Pair("outbuild/first", "new")));
}

TEST(ContentSize, IsTheHeadersNumber) {
    EXPECT_EQ(GetContentSize({}), 0u);
    // The header's name is matched without regard to case, and spaces and a plus sign around the
    // number are accepted.
    EXPECT_EQ(GetContentSize({.headers = {{"content-length", " +42 "}}}), 42u);
    EXPECT_EQ(GetContentSize({.headers = {{"Content-Length", " -0 "}}}), 0u);
    EXPECT_EQ(GetContentSize({.headers = {{"Content-Length", "-000"}}}), 0u);
    // This is 2 to the power 63, one more than a signed 64-bit number can hold, so parsing has to
    // be unsigned.
    EXPECT_EQ(GetContentSize({.headers = {{"Content-Length", "9223372036854775808"}}}), uint64_t{1} << 63);
    EXPECT_EQ(GetContentSize({.headers = {{"Content-Length", "18446744073709551615"}}}), UINT64_MAX);
    // A minus sign is accepted only before zero, so "-1" throws instead of wrapping to a huge
    // size. The last value is one above UINT64_MAX and must not wrap to 0.
    for (const char* bad : {"many", "-1", "-", "--0", "+-0", "-0x0", "18446744073709551616"}) {
        EXPECT_THROW(GetContentSize({.headers = {{"Content-Length", bad}}}), std::invalid_argument) << bad;
    }
}

}  // namespace
