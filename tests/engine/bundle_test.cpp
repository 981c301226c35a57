/*
 * Exercises asset bundles, which are zip archives, and the cache that downloads them and keeps one
 * file per version in the profile folder. Bundles are first opened straight from disk, then
 * fetched from a stub server whose request count shows when the cache was used. The remaining
 * tests concern what may lie on disk: leftovers of a killed run, failed downloads, names that try
 * to leave the folder and a damaged copy.
 */
#include <gmock/gmock.h>

#include "engine/assets/bundle_cache.h"
#include "engine/core/engine.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "tests/support/stub_server.h"
#include "tests/support/zip_of.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Paths are relative to the folder and pass through a set, since directory iteration has no fixed
// order and the tests compare exact lists.
std::vector<fs::path> filesBelow(const fs::path& folder) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(folder));
    }
    return {files.begin(), files.end()};
}

struct Bundles : testing::Test {
    Engine engine;
    // Two entries share the name "words" and differ only in type, and "v1.2.json" has a dot within
    // its name, so only the last extension may be cut off.
    std::string archive = zipOf({{"words.txt", "first edition"}, {"v1.2.json", ""}, {"words.png", "no picture"}});
};

TEST_F(Bundles, LoadAssetsOnceByExactNameAndType) {
    writeFile(profileFolder() / "data", archive);
    Bundle bundle("data", profileFolder() / "data");
    const auto words = bundle.load<TextAsset>("words");
    EXPECT_EQ(words->text, "first edition");
    // The second load returns the same object, not an equal copy.
    EXPECT_EQ(bundle.load<TextAsset>("words"), words);
    EXPECT_FALSE(bundle.load<TextAsset>("Words"));
    // There is no picture of that name, which gives null. Further down "words" does have a picture
    // entry, but its bytes are no image, and that throws with the asset's name.
    EXPECT_FALSE(bundle.load<Texture>("v1.2"));
    EXPECT_THAT(bundle.names<TextAsset>(), ElementsAre("v1.2", "words"));
    EXPECT_THAT([&] { bundle.load<Texture>("words"); }, ThrowsMessage<std::exception>(HasSubstr("words")));
    EXPECT_THAT([] { Bundle("x", "CMakeLists.txt"); }, ThrowsMessage<std::exception>(HasSubstr("CMakeLists.txt")));
    EXPECT_TRUE(builtinBundle().contains("theme.xml"));
}

TEST_F(Bundles, AreDownloadedOncePerVersion) {
    const StubServer server({{"/b/data.pack", archive}, {"/b/other", archive}});
    const auto address = server.url("/b/data.pack");
    EXPECT_FALSE(bundleCache().isCached(address, "7"));
    std::shared_ptr<Bundle> bundle;
    startTask(routineOf([&]() -> Routine { bundle = co_await bundleCache().request(address, "7"); }));
    waitForHttp();
    // The finished download resumes the waiting routine only in an engine step; until then the
    // bundle is still null.
    engine.step();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "data");

    // A new cache object knows only what is on disk. It has the bundle at once, without a wait,
    // and the server hears no second request.
    EXPECT_TRUE(BundleCache().request(address, "7").bundle());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(bundleCache().request(address, "8").wait());
    EXPECT_THAT(bundleCache().versionsOf("data"), ElementsAre("7", "8"));

    EXPECT_TRUE(bundleCache().drop("data", "7"));
    EXPECT_FALSE(bundleCache().isCached(address, "7"));
    // Dropping a version must not break a bundle that is already open and still in use.
    EXPECT_EQ(bundle->read("words.txt"), "first edition");
}

TEST_F(Bundles, TheDraftsOfAKilledRunAreRemoved) {
    const fs::path folder = profileFolder() / "bundles/data.versions";
    // A draft is a version's zip name plus a dot and six characters. "7.zip.notes" has five after
    // the dot and "notes.Xy3kQ1" lacks the ".zip", so neither may be deleted.
    for (const char* name : {"7.zip", "7.zip.Xy3kQ1", "8.zip.000000", "7.zip.notes", "notes.Xy3kQ1"})
        writeFile(folder / name, archive);
    BundleCache cache;
    EXPECT_THAT(filesBelow(folder), ElementsAre("7.zip", "7.zip.notes", "notes.Xy3kQ1"));
    // Version 8 left only a draft, so it does not count as present.
    EXPECT_THAT(cache.versionsOf("data"), ElementsAre("7"));
}

TEST_F(Bundles, ABadDownloadFailsAndIsNotCached) {
    // The swapped word has the same length, so every size in the archive still fits and only the
    // entry's checksum gives the change away.
    const StubServer server({{"/text", "<html>"}, {"/empty", ""}, {"/flipped", replaceAll(archive, "first", "worst")}});
    for (const auto* path : {"/text", "/empty", "/flipped", "/absent"}) {
        const auto request = bundleCache().request(server.url(path), "1");
        EXPECT_FALSE(request.wait()) << path;
        EXPECT_TRUE(request.failed()) << path;
    }
    // Nothing may remain, not even a draft, or a later start could take a bad file for a cached
    // version.
    EXPECT_THAT(filesBelow(profileFolder()), ElementsAre());
}

TEST_F(Bundles, HostileNamesStayInTheCacheAndADamagedCopyIsFetchedAgain) {
    const StubServer server({{"/a", archive}, {"/b", archive}});
    // Used as they stand, these arguments would climb out of the cache's folder.
    const auto fetch = [&] { return bundleCache().request(server.url("/a"), "../../v", "../..").wait(); };
    ASSERT_TRUE(fetch());
    const auto files = filesBelow(profileFolder() / "bundles");
    ASSERT_EQ(files.size(), 1u);

    // Overwrites the cached file in place. The next fetch must notice that it is no archive and
    // download again, which makes two requests in all.
    writeFile(profileFolder() / "bundles" / files[0], "rubbish");
    EXPECT_TRUE(fetch());
    EXPECT_EQ(server.requestCount(), 2);
}

}  // namespace
}  // namespace engine
