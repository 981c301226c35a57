/*
 * Checks what the engine keeps on disk and hands to its platform: preferences, device id, log,
 * profile lock, written files, settings, web addresses and sign-in. Each test gets a temporary
 * folder that the fixture opens as the profile. restart() replaces the engine and opens the same
 * folder again, so what is still there afterwards came from disk. The log tests close the file
 * with logToFile({}) before they read it back.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/platform/services.h"
#include "engine/platform/settings.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

// The folder is declared before the engine so that the engine is destroyed first and can still
// write there as it ends.
struct Platform : testing::Test {
    TemporaryFolder profile;
    std::optional<Engine> engine;

    Platform() { restart(); }
    void restart() {
        // Destroys the old engine before making the new one, which releases its hold on the
        // profile; openProfile would be refused otherwise.
        engine.emplace();
        openProfile(profile.path());
    }
};

TEST_F(Platform, PreferencesAndTheDeviceIdOutliveARun) {
    const auto id = deviceUniqueId();
    preferences().setString("user_id", "0042");
    preferences().setFloat("volume", 0.8f);
    preferences().setInt("dropped", 1);
    EXPECT_TRUE(preferences().save());
    // Nothing calls save() from here on, so the removal and the new value reach the disk only if
    // the ending engine writes them.
    preferences().remove("dropped");
    preferences().setInt("platform", 0);

    restart();
    EXPECT_EQ(preferences().getString("user_id"), "0042");
    EXPECT_EQ(preferences().getFloat("volume"), 0.8f);
    EXPECT_TRUE(preferences().has("platform"));
    EXPECT_EQ(preferences().getInt("dropped", 7), 7);
    EXPECT_EQ(deviceUniqueId(), id);
}

// A file cut short and one that holds an array are both damaged. Each is moved to the first free
// name, so the second becomes .damaged.2 and the first stays as it was.
TEST_F(Platform, EachDamagedPreferencesFileIsKeptAside) {
    const auto folder = profile.path();
    for (const char* damaged : {R"({"user_id":"42)", "[]", R"({"user_id":"43)"}) {
        writeFile(folder / "preferences.json", damaged);
        // The old engine ends after the damaged file is written. It has no changes to save by then
        // and must leave the file alone, or the damage would be overwritten before the new engine
        // sees it.
        restart();
        EXPECT_FALSE(preferences().has("user_id"));
        preferences().setInt("platform", 0);
        restart();
        EXPECT_TRUE(preferences().has("platform"));
    }
    EXPECT_EQ(readFile(folder / "preferences.json.damaged"), R"({"user_id":"42)");
    EXPECT_EQ(readFile(folder / "preferences.json.damaged.2"), "[]");
    EXPECT_EQ(readFile(folder / "preferences.json.damaged.3"), R"({"user_id":"43)");
}

// Both .damaged names are taken by links, the second a dangling one that a check following links
// would report as free. The preferences link itself must therefore move to .damaged.3, with its
// target untouched, and a plain file takes its place.
TEST_F(Platform, ADamagedPreferencesLinkIsMovedAsideAndNoFileItOrItsNeighboursNameChanges) {
    namespace fs = std::filesystem;
    const auto folder = profile.path();
    writeFile(folder / "kept.json", "kept");
    writeFile(folder / "elsewhere.json", R"({"user_id":"44)");
    fs::create_symlink(folder / "kept.json", folder / "preferences.json.damaged");
    fs::create_symlink(folder / "nowhere", folder / "preferences.json.damaged.2");
    fs::create_symlink(folder / "elsewhere.json", folder / "preferences.json");
    restart();
    preferences().setInt("platform", 0);
    restart();
    EXPECT_TRUE(preferences().has("platform"));
    EXPECT_FALSE(fs::is_symlink(folder / "preferences.json"));
    EXPECT_EQ(fs::read_symlink(folder / "preferences.json.damaged.3"), folder / "elsewhere.json");
    EXPECT_EQ(readFile(folder / "elsewhere.json"), R"({"user_id":"44)");
    EXPECT_EQ(readFile(folder / "kept.json"), "kept");
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
}

TEST_F(Platform, TheLogFileGetsEachLineWholeWithEveryControlAndStrayByteEscaped) {
    const auto file = profile.path() / "logs/zorvek.log";
    std::string heard;
    const LogListener listener([&](LogLevel, std::string_view text) { heard = text; });
    logToFile(file);
    // A bare 8-bit CSI, an ESC written longer than needed, a character cut short, sound Korean and Japanese, and a
    // table's text that holds a backslash and an n beside a real break.
    const std::string text =
        "정보: a\x9b"
        "2J b\xc0\x9b[2J c\xe3\x81"
        "d \u009b\x1b[0m 번들 リトライ 두\\n줄\n\\x1b\\\n끝\n";
    logInfo("{}", text);
    logToFile({});
    EXPECT_EQ(heard, text);
    EXPECT_THAT(readFile(file).value(),
                testing::EndsWith(
                    R"([info] 정보: a\x9b2J b\xc0\x9b[2J c\xe3\x81d \u009b\x1b[0m 번들 リトライ 두\\n줄\n\\x1b\\\n끝)"
                    "\n"));
}

TEST_F(Platform, NoAddressKeepsItsAccountInTheLogOrForItsListeners) {
    // Each pair holds a logged line and what must remain of it. Just the account between the
    // slashes and the host goes; port, path and query stay. With several @ signs before the path
    // the last one ends the account, so kx:z@q@h leaves h. An @ in a path, a query or a mail
    // address marks no account.
    const std::pair<const char*, const char*> lines[] = {
        {"login http://kx:zq@127.0.0.1:1/v1", "login http://127.0.0.1:1/v1"},
        {"only the user: https://kx@h/x", "only the user: https://h/x"},
        {"escaped: http://k%40x:z%3Aq@h:80/p?mail=a@b#c@d", "escaped: http://h:80/p?mail=a@b#c@d"},
        {"a bare @ in it: http://kx:z@q@h/", "a bare @ in it: http://h/"},
        {"wss://kx:zq@[::1]:8740/chat?user_id=1", "wss://[::1]:8740/chat?user_id=1"},
        {"ws://kx:zq@h: Could not connect to h", "ws://h: Could not connect to h"},
        {R"(in quotes "HTTP://KX:ZQ@H" and http://kx:zq@h2)", R"(in quotes "HTTP://H" and http://h2)"},
        {"without a scheme: //kx:zq@h/x (//kx@h2) \"//kx:zq@h3\"", "without a scheme: //h/x (//h2) \"//h3\""},
        {"no account: mailto:me@h, a@b, http://h/@me?x=@, a//b@c, http://h/p//q@r",
         "no account: mailto:me@h, a@b, http://h/@me?x=@, a//b@c, http://h/p//q@r"},
        // As a JSON text carries an address: its slashes escaped.
        {R"({"url":"https:\/\/kx:zq@h\/a","u2":"http:\u002F\u002Fkx@h2"})",
         R"({"url":"https:\/\/h\/a","u2":"http:\u002F\u002Fh2"})"},
        // And an address carried in another's query, percent-encoded, its "@" written as it is or encoded.
        {"http://h/?next=https%3A%2F%2Fkx%3Azq%40h2%2Fp&b=http%3a%2f%2fkx:zq@h3%3Fq",
         "http://h/?next=https%3A%2F%2Fh2%2Fp&b=http%3a%2f%2fh3%3Fq"},
        // A JSON text may escape one slash of the two, either way, and write the account's "@" as its code.
        {R"({"a":"https:/\/kx:zq@h","b":"https:\//kx@h2","c":"http:\u002f/kx@h3","d":"http:/\u002Fkx:zq@h4"})",
         R"({"a":"https:/\/h","b":"https:\//h2","c":"http:\u002f/h3","d":"http:/\u002Fh4"})"},
        {R"({"a":"https:\/\/kx:zq\u0040h\/a","b":"https://kx:zq\u0040h2/a","c":"http:\u002F\u002Fkx\u0040h3"})",
         R"({"a":"https:\/\/h\/a","b":"https://h2/a","c":"http:\u002F\u002Fh3"})"},
        {R"(no account: a\/\/b@c, x%2F%2Fb@c, http://h/p%2F%2Fq%40r)",
         R"(no account: a\/\/b@c, x%2F%2Fb@c, http://h/p%2F%2Fq%40r)"},
    };
    const auto file = profile.path() / "logs/zorvek.log";
    std::vector<std::string> heard;
    const LogListener listener([&](LogLevel, std::string_view text) { heard.emplace_back(text); });
    logToFile(file);
    // The line goes in as an argument, since the braces in the JSON texts would be read as fields
    // in a format.
    for (const auto& [line, kept] : lines) logWarning("{}", line);
    logToFile({});
    const std::string written = readFile(file).value();
    for (size_t i = 0; i < std::size(lines); ++i) {
        // Relies on one message per line in the same order; at() throws if there are fewer.
        EXPECT_EQ(heard.at(i), lines[i].second);
        // The file writes a backslash twice.
        EXPECT_THAT(written, HasSubstr("[warning] " + replaceAll(lines[i].second, "\\", "\\\\") + "\n"));
    }
    // In the lines above these strings occur within accounts alone, so finding one anywhere in the
    // file means that a part of an account got through.
    for (const char* secret : {"kx", "zq", "KX", "ZQ", "z%3Aq"}) EXPECT_THAT(written, Not(HasSubstr(secret)));
}

TEST_F(Platform, TheLogIsWrittenIntoAFileOfItsOwnWhateverStandsAtItsName) {
    namespace fs = std::filesystem;
    const auto folder = profile.path() / "logs";
    const auto file = folder / "zorvek.log";
    writeFile(profile.path() / "target", "kept");
    // Each entry puts something at the log's name. A pipe without a reader would block a plain
    // open for writing. The second name is a regular file in its own right, so that case shows in
    // the unchanged target checked after the loop.
    const std::pair<const char*, std::function<void()>> kinds[] = {
        {"a link", [&] { fs::create_symlink(profile.path() / "target", file); }},
        {"a dangling link", [&] { fs::create_symlink(profile.path() / "nowhere", file); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"a second name of another file", [&] { fs::create_hard_link(profile.path() / "target", file); }},
        {"a file", [&] { writeFile(file, "before\n"); }},
    };
    for (const auto& [kind, plant] : kinds) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        plant();
        logToFile(file);
        logInfo("after {}", kind);
        logToFile({});
        // Looks at the name itself, as status() would follow a link and report its target.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << kind;
        EXPECT_THAT(readFile(file).value_or(""), HasSubstr(fmt::format("after {}\n", kind)));
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }
    // Holds because the plain file is the last kind: each round clears the folder first. Such a
    // file is continued rather than replaced.
    EXPECT_THAT(readFile(file), testing::Optional(testing::StartsWith("before\n")));
    EXPECT_EQ(readFile(profile.path() / "target"), "kept");
    EXPECT_FALSE(fs::exists(profile.path() / "nowhere"));

    fs::remove_all(folder);
    // Now a folder with something in it stands at the log's name. The failure is logged as one
    // line and logging goes on without a file.
    fs::create_directories(file / "inside");
    std::vector<std::string> heard;
    const LogListener listener([&](LogLevel, std::string_view text) { heard.emplace_back(text); });
    logToFile(file);
    logInfo("to the terminal only");
    logToFile({});
    EXPECT_THAT(heard, ElementsAre(testing::StartsWith("log file: "), "to the terminal only"));
    EXPECT_TRUE(fs::is_directory(file / "inside"));
}

TEST_F(Platform, ALongLogMovesToTwoOlderFilesAndStartsAgain) {
    const auto folder = profile.path() / "logs";
    logToFile(folder / "zorvek.log");
    const std::string block(1000, 'x');
    // Some 3200 lines of over 1000 bytes exceed the three files of at most 1 MiB together, so the
    // oldest lines must be gone.
    for (int line = 0; line < 3200; ++line) logInfo("line {} {}", line, block);
    logToFile({});
    EXPECT_THAT(readFile(folder / "zorvek.log").value(), HasSubstr("line 3199 x"));
    for (const char* name : {"zorvek.log", "zorvek.1.log", "zorvek.2.log"}) {
        const std::string text = readFile(folder / name).value_or("");
        // The current file may have just been started, so only the older two must exceed half a
        // MiB. The suffix s makes this compare text rather than pointers.
        if (name != "zorvek.log"s) EXPECT_GT(text.size(), 1u << 19) << name;
        EXPECT_LE(text.size(), 1u << 20) << name;
        EXPECT_THAT(text, Not(HasSubstr("line 0 x"))) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "zorvek.3.log"));
}

TEST_F(Platform, AFolderSwappedForALinkBetweenTwoWritesIsNeitherWrittenThroughNorRotatedInto) {
    namespace fs = std::filesystem;
    const auto folder = profile.path() / "logs", moved = profile.path() / "moved", elsewhere = profile.path() / "else";
    fs::create_directories(elsewhere);
    writeFile(elsewhere / "zorvek.log", "kept");
    logToFile(folder / "zorvek.log");
    logInfo("first");
    // The log is already open in the folder, which now has another name, while the old name leads
    // elsewhere. Further lines must follow the folder, not the name.
    fs::rename(folder, moved);
    fs::create_directory_symlink(elsewhere, folder);
    const std::string block(1000, 'x');
    // Past a rotation too: the older files are renamed within the folder as it was opened.
    for (int line = 0; line < 1200; ++line) logInfo("line {} {}", line, block);
    logToFile({});
    EXPECT_EQ(readFile(elsewhere / "zorvek.log"), "kept");
    // The one entry is the file written above: no rotated file may appear beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 1);
    // About 1200 lines of over 1000 bytes pass 1 MiB once, which moves the first line to the older
    // file and leaves the last in the current one.
    EXPECT_THAT(readFile(moved / "zorvek.1.log").value_or(""), HasSubstr("first\n"));
    EXPECT_THAT(readFile(moved / "zorvek.log").value_or(""), HasSubstr("line 1199 x"));
}

TEST_F(Platform, AProfileThatAnotherProgramHoldsIsRefusedUntilItLetsGo) {
    // The fixture's engine holds the profile, so it is replaced by one that has opened none; the
    // lock below would fail otherwise.
    engine.emplace();
    // Another program's hold: a lock of another open file, as a second process has.
    const int other = open(profile.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_THAT([&] { openProfile(profile.path()); },
                ThrowsMessage<std::runtime_error>(HasSubstr(profile.path().string() + " is in use by another game")));
    // Closing the descriptor drops its lock. The engine may then open the profile, and opening it
    // again while it holds it is no error.
    close(other);
    openProfile(profile.path());
    openProfile(profile.path());
    EXPECT_EQ(profileFolder(), profile.path());
    const int third = open(profile.path().c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_NE(flock(third, LOCK_EX | LOCK_NB), 0) << "the engine holds the profile";
    engine.emplace();
    EXPECT_EQ(flock(third, LOCK_EX | LOCK_NB), 0) << "an engine that ended lets go";
    close(third);
}

TEST_F(Platform, AFailedWriteNamesTheFileAndLeavesNothing) {
    const auto folder = profile.path() / "a";
    // Creates the folders on the way, which makes taken a folder that cannot be written as a file.
    writeFile(folder / "taken/file", "x");
    EXPECT_THAT([&] { writeFile(folder / "taken", "y"); }, ThrowsMessage<std::exception>(HasSubstr("taken")));
    // Counts the entries: taken must be alone, with no half-written draft next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    EXPECT_FALSE(readFile(folder));
}

// A draft is the name of a file given, a dot and six letters or digits; anything else stays.
TEST_F(Platform, TheDraftsOfNamedFilesAreRemoved) {
    const auto folder = profile.path() / "drafts";
    // True marks a draft that must go. The names that stay have five or seven characters after the
    // dot, a dash among them, a name not asked for, or lie in a folder below.
    const std::pair<const char*, bool> files[]{
        {"cfg_1", false},        {"cfg_1.a1B2c3", true},   {"udt_1.ZZZZZZ", true},
        {"cfg_1.a1B2c", false},  {"cfg_1.a1B2c3d", false}, {"cfg_1.a-B2c3", false},
        {"other.a1B2c3", false}, {"cfg_1.new", false},     {"inner/cfg_1.a1B2c3", false}};
    for (const auto& [name, draft] : files) writeFile(folder / name, "x");
    // The ending has six letters and fits the pattern, but this is a folder and must stay.
    std::filesystem::create_directories(folder / "udt_1.folder");
    removeDrafts(folder, {"cfg_1", "udt_1"});
    for (const auto& [name, draft] : files) EXPECT_EQ(std::filesystem::exists(folder / name), !draft) << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "udt_1.folder"));
    // A missing folder is no error.
    removeDrafts(profile.path() / "missing", {"cfg_1"});
}

TEST_F(Platform, WrittenFilesAreTheUsersAloneUnlessTheUsualModeIsAsked) {
    // Fixes the umask so that the modes below do not depend on who runs the tests. It belongs to
    // the whole process, so the destructor puts the old one back however the test ends.
    const struct Umask {
        mode_t before;
        ~Umask() { umask(before); }
    } restore{umask(022)};
    namespace fs = std::filesystem;
    const auto modeOf = [](const fs::path& file) { return fs::status(file).permissions() & fs::perms::mask; };
    const fs::path file = profile.path() / "file";
    using enum fs::perms;
    // A mode of none before: there is no file yet.
    for (const auto& [mode, before, after] :
         {std::tuple(FileMode::Private, none, owner_read | owner_write),
          std::tuple(FileMode::Private, owner_all | group_read | others_read, owner_read | owner_write),
          std::tuple(FileMode::Usual, none, owner_read | owner_write | group_read | others_read),
          std::tuple(FileMode::Usual, owner_read | group_all, owner_read | group_all)}) {
        // Without this the file of the round before would lend its mode to the next: the usual
        // mode with no file must give 0666 less 022, which is 0644, not the private 0600 left
        // behind.
        fs::remove(file);
        if (before != none) {
            writeFile(file, "old");
            // Set after the write, which itself leaves a private file. In the last case the owner
            // may read but not write, and the new text must still arrive with that mode kept.
            fs::permissions(file, before);
        }
        writeFile(file, "new", mode);
        EXPECT_EQ(modeOf(file), after) << int(mode) << " over " << int(before);
        EXPECT_EQ(readFile(file), "new");
    }
}

TEST_F(Platform, SettingsComeFromAFlatObject) {
    const auto file = profile.path() / "settings.json";
    // Shared by the missing file and the three bad texts: an array, a text cut short and a nested
    // object. Each refusal must name the file.
    const auto refusal = ThrowsMessage<std::exception>(HasSubstr("settings.json"));
    EXPECT_THAT([&] { loadSettings(file); }, refusal);
    for (const auto* text : {"[]", "{", R"({"a":{}})"}) {
        writeFile(file, text);
        EXPECT_THAT([&] { loadSettings(file); }, refusal) << text;
    }
    writeFile(file, R"({"host":"http://h","empty":""})");
    loadSettings(file);
    EXPECT_EQ(setting("host"), "http://h");
    EXPECT_EQ(setting("empty", "x"), "");
    // The second argument is the answer for a name that the file lacks.
    EXPECT_EQ(setting("absent", "x"), "x");
}

TEST_F(Platform, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> shown;
    // Stands in for the browser and records what it is asked to show; the comma makes it return
    // true after recording.
    platformServices().browser = [&](const std::string& address) { return shown.push_back(address), true; };
    for (const auto* address : {"file:///etc/passwd", "--help", "javascript:x", "http://", "https://h/a?b=1"}) {
        openAddress(address);
    }
    EXPECT_THAT(shown, ElementsAre("https://h/a?b=1"));
}

TEST_F(Platform, SignInAnswersWithoutAnIdentity) {
    std::optional<SignInResult> result;
    platformServices().signIn->signIn([&](const SignInResult& answer) { result = answer; });
    // The answer must have come by the end of this step; the result is checked before it is read.
    engine->step();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->userId + result->identityToken, "");
    EXPECT_EQ(result->error, "unavailable");
}

}  // namespace
}  // namespace engine
