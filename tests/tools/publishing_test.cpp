#include <sys/stat.h>

#include "engine/core/strings.h"
#include "tests/support/stub_server.h"
#include "tests/tools/workshop.h"
#include "tools/converter/funcs.h"

using namespace WorkbookToJson::help;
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

TEST_F(Publishing, AMissingRemoteOrWorkingCopyIsNamed) {
    write("tables.json", R"({"gitrepo": "ours"})");
    writeWorkbook("data.xlsx", R"({"version": [["build:7"]]})");
    shell("git -C ours remote set-url origin '" + (root / "gone.git").string() + "'");
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, HasSubstr("gone.git does not exist"));
    write("tables.json", R"({"gitrepo": "elsewhere"})");
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, HasSubstr("elsewhere does not exist"));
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
