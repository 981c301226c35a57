#include <sys/stat.h>

#include "engine/core/strings.h"
#include "tests/support/stub_server.h"
#include "tests/tools/workshop.h"
#include "tools/converter/funcs.h"

using namespace WorkbookToJson::help;
namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

/// A bare repository with two clones, "ours" and "theirs", both on dev.
struct Publishing : Workshop {
    void SetUp() override {
        ASSERT_EQ(shell(R"(set -e; git init -q --bare -b dev remote.git
            clone() { git clone -q remote.git $1; git -C $1 config user.name $1; git -C $1 config user.email $1@example.org; }
            clone theirs; echo base >theirs/old; git -C theirs add .; git -C theirs commit -qm base
            git -C theirs push -q origin HEAD:dev HEAD:staging
            clone ours; git -C ours branch -q staging origin/staging; git -C ours branch private)"),
                  0)
            << output;
    }

    void theyPush(const std::string& file) {
        ASSERT_EQ(shell(fmt::format("cd theirs && git pull -q origin dev && echo theirs >{} && git add . && "
                                    "git commit -qm theirs && git push -q origin HEAD:dev",
                                    file)),
                  0)
            << output;
    }
    void weCommit(const Repository& repo, const std::string& file) const {
        write("ours/" + file, "ours\n");
        Funcs::Git::AddAllIndex(repo);
        Funcs::Git::Commit(repo);
    }
};

}  // namespace

TEST_F(Publishing, APullHasFourResultsAndAStalePushIsRefused) {
    const Repository repo(root / "ours");
    EXPECT_THAT(Funcs::Git::GetAvailableBranchNames(repo), testing::UnorderedElementsAre("dev", "staging"));
    EXPECT_FALSE(Funcs::Git::CheckOut(repo, "dev"));
    EXPECT_EQ(Funcs::Git::Pull(repo), MergeStatus::UpToDate);
    theyPush("a");
    EXPECT_EQ(Funcs::Git::Pull(repo), MergeStatus::FastForward);
    EXPECT_EQ(read("ours/a"), "theirs\n");

    theyPush("b");
    shell("rm ours/old");
    weCommit(repo, "c");
    EXPECT_ANY_THROW(Funcs::Git::Push(repo, {"dev"}));
    EXPECT_EQ(Funcs::Git::Pull(repo), MergeStatus::NonFastForward);
    Funcs::Git::Push(repo, {"dev"});
    shell("cd remote.git && git ls-tree --name-only dev && git log -1 --format='%an %s' dev^1");
    EXPECT_EQ(output, "a\nb\nc\nours Here's a commit i made!\n");

    theyPush("d");
    weCommit(repo, "d");
    EXPECT_EQ(Funcs::Git::Pull(repo), MergeStatus::Conflicts);
    EXPECT_THAT(read("ours/d"), HasSubstr("<<<<<<<"));
}

TEST_F(Publishing, TheToolPublishesToStagingAndGuardsThePassword) {
    writeWorkbook("data.xlsx", R"({"version": [["build:7"]]})");
    write("tables.json", R"({"gitrepo": "ours", "user": "designer", "pw": "sesame"})");
    shell("chmod 644 tables.json");
    EXPECT_EQ(runTool("tables.json --publish r"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("others can read"), testing::Not(HasSubstr("sesame"))));
    EXPECT_EQ(runTool("tables.json --publish r --message first", "ZORVEK_TABLES_PW=other"), 0) << output;
    shell("chmod 600 tables.json");
    EXPECT_EQ(runTool("tables.json --publish r --message unchanged"), 0) << output;
    shell("cd remote.git && git log --format=%s staging && git show staging:client/version.json");
    EXPECT_EQ(output, "first\nbase\n{\"build\":\"7\"}");
}

TEST_F(Publishing, ARefusedAccountIsOfferedOnceAndSaidSo) {
    std::atomic<int> offers = 0;
    const StubServer remote([&](StubServer::Peer& peer, const std::string& head) {
        if (engine::toLower(head).find("\r\nauthorization: basic ") != std::string::npos) ++offers;
        peer.answer(401, "", "WWW-Authenticate: Basic realm=\"tables\"\r\nConnection: close\r\n");
    });
    shell("git -C ours remote set-url origin " + remote.url("/tables.git"));
    writeWorkbook("data.xlsx", R"({"version": [["build:7"]]})");
    write("tables.json", R"({"gitrepo": "ours", "user": "designer"})");

    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    const size_t warned = output.find("no password is set"), refused = output.find("refused the account \"designer\"");
    EXPECT_LT(warned, refused) << output;
    EXPECT_NE(refused, std::string::npos) << output;
    EXPECT_EQ(offers, 1);

    offers = 0;
    EXPECT_EQ(runTool("tables.json --publish d", "ZORVEK_TABLES_PW=sesame"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("refused the account \"designer\""), testing::Not(HasSubstr("sesame")),
                                       testing::Not(HasSubstr("redirect")), testing::Not(HasSubstr("no password"))));
    EXPECT_EQ(offers, 1);
}

TEST_F(Publishing, ARemoteGivenAsARelativePathIsReadFromTheWorkingCopy) {
    writeWorkbook("data.xlsx", R"({"version": [["build:7"]]})");
    write("tables.json", R"({"gitrepo": "ours"})");
    shell("git -C ours remote set-url origin ../remote.git");
    // Read from the current folder, the remote would be far/remote.git.
    EXPECT_EQ(runTool("../../tables.json --publish d --message first", {}, "far/away"), 0) << output;
    theyPush("a");
    writeWorkbook("data.xlsx", R"({"version": [["build:8"]]})");
    EXPECT_EQ(runTool("../../tables.json --publish d --message second", {}, "far/away"), 0) << output;
    shell("cd remote.git && git log --format=%s dev | sort && git show dev:client/version.json");
    EXPECT_EQ(output,
              "Merge remote-tracking branch 'refs/remotes/origin/dev'\nbase\nfirst\nsecond\ntheirs\n"
              R"({"build":"8"})");
}

TEST_F(Publishing, ARefusedPushSaysThatItsCommitsWait) {
    // Pushes go to a copy of the remote on which dev has moved on, so the pull before them cannot help.
    ASSERT_EQ(shell("git clone -q --bare remote.git moved.git && git -C theirs push -q ../moved.git HEAD:dev && "
                    "cd theirs && git commit -q --allow-empty -m moved && git push -q ../moved.git HEAD:dev && "
                    "git -C ../ours config remote.origin.pushurl ../moved.git"),
              0)
        << output;
    write("tables.json", R"({"gitrepo": "ours"})");
    writeWorkbook("data.xlsx", R"({"version": [["build:7"]]})");
    EXPECT_EQ(runTool("../tables.json --publish d --message first", {}, "away"), 1);
    EXPECT_THAT(output, HasSubstr("cannot push"));
    EXPECT_THAT(output, HasSubstr("The commit \"first\" waits on dev in ../ours; the next publish pushes it"));
    writeWorkbook("data.xlsx", R"({"version": [["build:8"]]})");
    EXPECT_EQ(runTool("../tables.json --publish d --message second", {}, "away"), 1);
    EXPECT_THAT(output, HasSubstr("2 commits wait on dev in ../ours (\"first\", \"second\"); the next publish "
                                  "pushes them as they are"));

    shell("git -C ours config --unset remote.origin.pushurl");
    EXPECT_EQ(runTool("../tables.json --publish d --message third", {}, "away"), 0) << output;
    shell("cd remote.git && git log --format=%s dev");
    EXPECT_EQ(output, "second\nfirst\nbase\n");
}

TEST_F(Publishing, APullThatLeavesConflictsSaysThatItsCommitWaits) {
    ASSERT_EQ(shell("mkdir theirs/client"), 0);
    theyPush("client/version.json");
    write("tables.json", R"({"gitrepo": "ours"})");
    writeWorkbook("data.xlsx", R"({"version": [["build:7"]]})");
    EXPECT_EQ(runTool("tables.json --publish d --message first"), 1);
    EXPECT_THAT(output, HasSubstr("the pull left conflicts in ours; nothing was pushed\nThe commit \"first\" waits on "
                                  "dev in ours; the next publish pushes it"));
    ASSERT_EQ(shell("cd ours && git checkout -q --ours client && git commit -qam merged"), 0) << output;
    EXPECT_EQ(runTool("tables.json --publish d --message second"), 0) << output;
    shell("cd remote.git && git log --format=%s dev && git show dev:client/version.json");
    EXPECT_EQ(output, "merged\nfirst\ntheirs\nbase\n{\"build\":\"7\"}");
}

TEST_F(Publishing, WhatIsWrongIsSaidInWords) {
    // libgit2 gives the working copy without symbolic links.
    const std::string remote = fs::canonical(root).string(), ours = fs::canonical(root / "ours").string();
    constexpr const char* Unchanged = "base";
    struct Case {
        const char* config;
        const char* setUp;
        const char* branch;
        std::string said;
        const char* lastCommit;
    };
    const Case cases[] = {
        {R"({"gitrepo": "ours"})", "git -C ours remote set-url origin \"$PWD/gone.git\"", "d",
         "gone.git does not exist\nThe commit \"Here's a commit i made!\" waits on dev in ../ours",
         "Here's a commit i made!"},
        {R"({"gitrepo": "ours"})", "git -C ours remote set-url origin ../gone.git", "d",
         fmt::format("the remote {}/gone.git (../gone.git from {}) does not exist", remote, ours),
         "Here's a commit i made!"},
        {R"({"gitrepo": "elsewhere"})", "", "d",
         "elsewhere does not exist; the key \"gitrepo\" of ../tables.json names the git working copy", Unchanged},
        {R"({"gitrepo": "tables.json"})", "", "d",
         "tables.json is not a folder; the key \"gitrepo\" of ../tables.json names the git working copy", Unchanged},
        {R"({"gitrepo": "ours", "input": "tables.json"})", "", "d",
         "tables.json is not a folder; the key \"input\" of ../tables.json names the folder of workbooks", Unchanged},
        {R"({"gitrepo": {"path": "ours"}})", "", "d",
         "the key \"gitrepo\" of ../tables.json must be a text (the git working copy), not an object", Unchanged},
        {R"({"gitrepo": "ours", "output": "tables.json"})", "", "d",
         "tables.json is not a folder; the key \"output\" of ../tables.json names the folder of converted tables",
         Unchanged},
        {R"({"gitrepo": "ours", "user": ["designer"]})", "", "d",
         "the key \"user\" of ../tables.json must be a text (the account name), not a list", Unchanged},
        {R"({"gitrepo": "ours"})", "git -C ours branch -q --unset-upstream dev", "d",
         fmt::format("the branch \"dev\" of {} tracks no remote branch", ours), Unchanged},
        // An empty value, as a global name would stand in for a missing one.
        {R"({"gitrepo": "ours"})", "git -C ours config user.name ''", "d",
         fmt::format("git: the working copy {0} has no \"user.name\" in its git configuration, and commits are "
                     "signed with it; \"git -C {0} config user.name VALUE\" sets it",
                     ours),
         Unchanged},
        {R"({"gitrepo": "ours"})", "git -C ours branch -q -D staging", "r",
         "the working copy ../ours has no branch \"staging\" to publish to; \"git -C ../ours branch staging "
         "origin/staging\" makes one",
         Unchanged},
    };
    writeWorkbook("data.xlsx", R"({"version": [["build:7"]]})");
    ASSERT_EQ(shell("tar cf fixture.tar ours"), 0);
    for (const Case& one : cases) {
        SCOPED_TRACE(one.config + std::string(" after ") + one.setUp);
        std::string setUp = "rm -rf ours && tar xf fixture.tar";
        if (*one.setUp) setUp += " && " + std::string(one.setUp);
        ASSERT_EQ(shell(setUp), 0) << output;
        write("tables.json", one.config);
        EXPECT_EQ(runTool(fmt::format("../tables.json --publish {}", one.branch), {}, "away"), 1);
        EXPECT_THAT(output, HasSubstr(one.said));
        EXPECT_THAT(output, testing::Not(testing::AnyOf(HasSubstr("git: config"), HasSubstr("unsupported URL"))));
        shell("git -C ours log --format=%s -1 && git -C ours status --porcelain");
        EXPECT_EQ(output, one.lastCommit + std::string("\n"));
    }
}

TEST_F(Publishing, FilesKeepTheirModeAndNewOnesFollowTheUmask) {
    const struct Umask {
        mode_t before;
        ~Umask() { umask(before); }
    } restore{umask(027)};
    writeWorkbook("data.xlsx", R"({"version": [["build:7"]], "extra": [["a:1"]]})");
    write("tables.json", R"({"gitrepo": "ours"})");
    ASSERT_EQ(
        shell("mkdir -p output/client ours/client && touch output/client/version.json ours/client/version.json && "
              "chmod 664 output/client/version.json && chmod 666 ours/client/version.json"),
        0);
    EXPECT_EQ(runTool("tables.json --publish r"), 0) << output;
    shell("stat -c '%a %n' output/client/*.json ours/client/*.json");
    EXPECT_EQ(output,
              "640 output/client/extra.json\n664 output/client/version.json\n"
              "640 ours/client/extra.json\n666 ours/client/version.json\n");
    EXPECT_EQ(read("ours/client/version.json"), R"({"build":"7"})");
}

TEST(PublishingAccount, GoesOnlyToTheRemotesHost) {
    constexpr const char* Remote = "https://me@git.example.org/tables.git";
    for (const char* same : {"https://GIT.example.org:443/other", "git@git.example.org:tables.git"})
        EXPECT_TRUE(Funcs::Git::mayAskForAccount(Remote, same)) << same;
    for (const char* other : {"https://git.example.org.evil.test/", "https://git.example.org@evil.test/",
                              "https://evil.test/@git.example.org", ""})
        EXPECT_FALSE(Funcs::Git::mayAskForAccount(Remote, other)) << other;
}

TEST_F(Workshop, AFolderCopyHonoursItsTwoSwitches) {
    shell("mkdir -p from/sub && echo a >from/a && echo b >from/sub/b");
    Funcs::DirectoryCopy(root / "from", root / "to", false, false);
    EXPECT_FALSE(exists(root / "to/sub"));
    EXPECT_ANY_THROW(Funcs::DirectoryCopy(root / "from", root / "to", false, true));
    Funcs::DirectoryCopy(root / "from", root / "to", true, true);
    EXPECT_EQ(read("to/sub/b"), "b\n");
    EXPECT_ANY_THROW(Funcs::DirectoryCopy(root / "nowhere", root / "to", true, true));
}
