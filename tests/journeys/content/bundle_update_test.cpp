/*
 * Starts the client against manifests and bundles that the test alters, and checks what is
 * downloaded, what is cached and when the player is asked. A test publishes changes or injects
 * faults first, then launches, because the manifest is read at the start and again at each retry.
 * The version of a cached bundle comes from its manifest checksum, so a new checksum is what
 * triggers a download. The fixture's download list is the main evidence, in the order of the
 * requests.
 */
#include "content/assetbundle_mgr.h"
#include "content/ui_resource_download.h"
#include "engine/assets/bundle_cache.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite.h"
#include "tests/journeys/content/update_fixture.h"
#include "ui/common_popup.h"

namespace {

using support::Driver;
using testing::ElementsAre;
using testing::IsEmpty;

// The largest total that is fetched without a question; one byte more needs consent.
constexpr int fiveMegabytes = 5 * 1024 * 1024;

using BundleUpdate = UpdateTest;

TEST_F(BundleUpdate, AnEmptyCacheIsFilledOnceAndACutDownloadResumesWithWhatIsLeft) {
    profile.bundles = false;
    // The tutorial comes last of the seven, so the cut leaves the other six complete in the cache.
    injectFault(bundlePath("tutorial"), "cut");
    launch();
    ui.waitFor(TempString::MSG_DOWNLOAD_START_BTN);
    EXPECT_THAT(downloads(), IsEmpty());
    acceptDownload();
    ui.waitFor(TempString::RETRY_DOWNLOAD_BTN);
    EXPECT_TRUE(Driver::shows("7 / 7"));
    EXPECT_THAT(downloads(), ElementsAre("minigame", "data", "prefabs", "sounds", "sprites", "textures", "tutorial"));

    // The retry reads a new manifest, whose versions the loads must then use. Together the three are too small to ask.
    publishNew("data", 42);
    publishNew("prefabs", 43);
    // Does not settle, so that the new count can still be seen: two changed bundles and the one
    // that was cut make three.
    ui.tapWithoutSettling(TempString::RETRY_DOWNLOAD_BTN);
    ui.waitUntil("a new count", [] { return Driver::showsText(" / 3"); });
    waitForPlayButton();
    EXPECT_FALSE(Driver::shows("MiniGameUI"));
    EXPECT_TRUE(bundleCache().isCached("data", "42") && bundleCache().isCached("prefabs", "43"));
    // This bundle came with the first attempt and must still load after the retry has read another
    // manifest.
    EXPECT_TRUE(assetbundleMgr::inst()->LoadFrom<Sprite>("textures", "aren"));
    EXPECT_THAT(downloads(), ElementsAre("data", "prefabs", "tutorial"));

    launchToTitle();
    EXPECT_THAT(downloads(), IsEmpty());
}

TEST_F(BundleUpdate, ABundleLargerThanItsManifestSaysIsRefusedAsSoonAsItPassesThatSize) {
    publishNew("data", 1, 100);
    launch();
    waitForBox(TempString::RETRY_DOWNLOAD_ERR_MSG);
    // The limit lies one byte above the stated size: 100 in the manifest gives 101 here.
    EXPECT_TRUE(logged("the answer is larger than 101 bytes"));
    EXPECT_FALSE(bundleCache().isCached("data", "1"));
    JsonArray packed = packedManifest();
    publishNew("data", 1, int(entry(packed, "data")["size"].as_int64()));
    ui.tap(TempString::RETRY_DOWNLOAD_BTN);
    waitForPlayButton();
    EXPECT_TRUE(bundleCache().isCached("data", "1"));
}

TEST_F(BundleUpdate, ANewChecksumFetchesOnlyThatBundleAndDropsItsOldVersion) {
    launchToTitle();
    // The checksum is 2^24 + 1, which a 32-bit float cannot hold. It rounds to 16777216, and both
    // the cache and the preferences keep that value as the version.
    publishNew("data", 16'777'217, fiveMegabytes);
    launchToTitle();
    EXPECT_THAT(downloads(), ElementsAre("data"));
    EXPECT_THAT(bundleCache().versionsOf("data"), ElementsAre("16777216"));
    EXPECT_EQ(preferences().getString("data"), "16777216");
}

TEST_F(BundleUpdate, MoreThanFiveMegabytesNeedConsent) {
    publishNew("data", 1, fiveMegabytes + 1);
    launch();
    // One byte over the limit still rounds to 5.00 at two decimals.
    waitForBox("5.00MB");
    CommonPopup::inst()->onClick_Cancel();
    waitForBox(TempString::MSG_APP_RESTART_NEED);
    EXPECT_FALSE(Engine::current().quitRequested());
    ui.tap("onClick_OK");
    EXPECT_TRUE(Engine::current().quitRequested()) << "the box asks to close the game";
    // Gives a download that ignored the refusal time to begin before the list is checked.
    ui.runFor(3);
    EXPECT_THAT(downloads(), IsEmpty());
    EXPECT_FALSE(LoadingScene::inst()->BundleDownload_Done());
}

// A size that is no count of bytes counts as none: it can neither hide the others from the question nor fetch every
// bundle again as a manifest that cannot be read would.
TEST_F(BundleUpdate, ASizeThatIsNoCountOfBytesHidesNoDownloadFromTheQuestion) {
    publishNew("data", 1, 6 * 1024 * 1024);
    // Added up as it stands, this would give 6 - 10 = -4 MB and no question. It counts as 0, so
    // the box says 6.00MB, and the bundle is fetched all the same.
    publishNew("prefabs", 2, -10 * 1024 * 1024);
    launch();
    waitForBox("6.00MB");
    acceptDownload();
    waitForPlayButton();
    EXPECT_THAT(downloads(), ElementsAre("data", "prefabs"));
}

TEST_F(BundleUpdate, AMissingManifestAndABodyThatIsNoBundleAreRetried) {
    // Three attempts follow: the first fails at the manifest, the second at the body of `data`,
    // the third succeeds. So `data` is requested twice, and each kind of failure has its own
    // message.
    injectFault(manifestPath, "refuse", {{"status", 500}});
    injectFault(bundlePath("data"), "replace", {{"body", "<html>"}});
    launch();
    waitForBox(TempString::RETRY_DOWNLOAD_ERR_MSG2);
    publishNew("data", 1);
    ui.tap(TempString::RETRY_DOWNLOAD_BTN);
    waitForBox(TempString::RETRY_DOWNLOAD_ERR_MSG);
    EXPECT_FALSE(bundleCache().isCached("data", "1"));
    ui.tap(TempString::RETRY_DOWNLOAD_BTN);
    waitForPlayButton();
    EXPECT_THAT(downloads(), ElementsAre("data", "data"));
}

TEST_F(BundleUpdate, ManifestNamesCannotLeaveTheCacheOrOverwriteTheGamesPreferences) {
    // Four signature bytes and 18 zeros make the 22 bytes that the manifest states.
    const std::string emptyArchive = std::string("PK\5\6") + std::string(18, '\0');
    // The first two would lead out of the folder. Names are lowered, so `DATA` repeats `data`,
    // while `User_Id` and `battle` remain and meet preference keys that the game uses itself.
    for (const char* name : {"../x", "a\\b", "User_Id", "battle", "DATA"})
        manifest.push_back(JsonObject{{"name", name}, {"crc", 9}, {"size", 22}});
    serve(manifestPath, jsonText(manifest));
    serve(bundlePath("user_id"), emptyArchive);
    serve(bundlePath("battle"), emptyArchive);
    launchToTitle();
    EXPECT_THAT(downloads(), ElementsAre("user_id", "battle"));
    EXPECT_TRUE(logged("unsafe or repeated: ../x"));
    EXPECT_EQ(preferences().getString("user_id"), userId);
    EXPECT_EQ(preferences().getString("battle"), "true");
    // The version is kept under a prefixed key here, because the plain name belongs to the game.
    EXPECT_EQ(preferences().getString("bundle_battle"), "9");
    EXPECT_TRUE(assetbundleMgr::inst()->LoadAssetBundle("user_id"));
}

TEST_F(BundleUpdate, AStartSucceedsOnTheProfileOfAnyMomentOfAnUpdate) {
    namespace fs = std::filesystem;
    launchToTitle();
    const fs::path folder = profileFolder();
    publishNew("data", 1);
    publishNew("prefabs", 2);

    // Copies taken between frames are what a kill would leave: nothing is saved on the way out.
    TemporaryFolder copies;
    // Keyed by the set of paths, so a moment is new when a file appears or vanishes, not when only
    // its content changes.
    std::map<std::set<fs::path>, fs::path> moments;
    const auto copyTree = [](const fs::path& from, const fs::path& to) {
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    };
    launch();
    // The condition does the copying as a side effect each time it is checked, and ends the wait
    // once the Play button shows.
    ui.waitUntil("the Play button", [&] {
        std::set<fs::path> files;
        for (const auto& file : fs::recursive_directory_iterator(folder)) files.insert(file);
        const auto [moment, isNew] = moments.emplace(files, copies.path() / toText(moments.size()));
        if (isNew) copyTree(folder, moment->second);
        return Driver::shows("OnClickPlay");
    });
    // Guards the loop below, which would prove little if hardly any states had been caught.
    EXPECT_GE(moments.size(), 5u);

    for (const auto& [files, copy] : moments) {
        // The client must have ended before its folder is replaced beneath it.
        quit();
        fs::remove_all(folder);
        copyTree(copy, folder);
        launchToTitle();
        EXPECT_TRUE(bundleCache().isCached("data", "1") && bundleCache().isCached("prefabs", "2"));
    }
}

}  // namespace
