#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "engine/core/strings.h"
#include "tests/support/sanitizers.h"
#include "tests/support/stub_server.h"
#include "tests/tools/workshop.h"
#include "tools/converter/funcs.h"

using namespace WorkbookToJson::help;
namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

/// Ours on staging, and dev, one commit ahead, checked out in a working copy linked to ours.
constexpr const char* DevCheckedOutInALinkedCopy =
    "rm -rf linked && git -C ours checkout -q staging && git -C ours worktree add -q ../linked dev && "
    "echo new >linked/new && git -C linked add new && git -C linked commit -qm new";

/// What a publish says once it is through: it pushed commits, or the remote had them all already.
const auto PublishedOrUpToDate =
    testing::AnyOf(HasSubstr("Published to"), HasSubstr("holds no commit that the remote lacks"));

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

    /// The configuration of "ours" and a workbook of one table.
    void writeTablesToPublish() {
        write("tables.json", R"({"gitrepo": "ours"})");
        writeWorkbook("data.xlsx", R"({"version": [["build:7"]]})");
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
    EXPECT_EQ(runTool("tables.json --message lost", "ZORVEK_TABLES_PW=other"), 0) << output;
    EXPECT_THAT(output, HasSubstr("nothing was committed, so the message is not used; it goes with --publish"));
    EXPECT_EQ(runTool("tables.json --publish r --message first", "ZORVEK_TABLES_PW=other"), 0) << output;
    shell("chmod 600 tables.json");
    EXPECT_EQ(runTool("tables.json --publish r --message unchanged"), 0) << output;
    EXPECT_THAT(output, testing::AllOf(HasSubstr("nothing changed in ours, so nothing was committed and the message "
                                                 "is not used"),
                                       HasSubstr("Nothing was pushed: staging holds no commit that the remote lacks."),
                                       testing::Not(HasSubstr("Published"))));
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
    EXPECT_THAT(output, testing::AllOf(HasSubstr(fmt::format("the remote {} refused the account \"designer\"",
                                                             remote.url("/tables.git"))),
                                       testing::Not(HasSubstr("sesame")), testing::Not(HasSubstr("redirect")),
                                       testing::Not(HasSubstr("no password"))));
    EXPECT_EQ(offers, 1);
}

TEST_F(Publishing, ARemoteGivenAsARelativePathIsReadFromTheWorkingCopy) {
    writeTablesToPublish();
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
    writeTablesToPublish();
    EXPECT_EQ(runTool("../tables.json --publish d --message first", {}, "away"), 1);
    EXPECT_THAT(output, HasSubstr("the push to ../moved.git was refused:\n  To ../moved.git\n   ! [rejected]"));
    EXPECT_THAT(output, HasSubstr("The commit \"first\" waits on dev in ../ours; once that is mended, the next "
                                  "publish pushes it"));
    writeWorkbook("data.xlsx", R"({"version": [["build:8"]]})");
    EXPECT_EQ(runTool("../tables.json --publish d --message second", {}, "away"), 1);
    EXPECT_THAT(output, HasSubstr("2 commits wait on dev in ../ours (\"first\", \"second\"); once that is mended, "
                                  "the next publish pushes them as they are"));

    shell("git -C ours config --unset remote.origin.pushurl");
    EXPECT_EQ(runTool("../tables.json --publish d --message third", {}, "away"), 0) << output;
    shell("cd remote.git && git log --format=%s dev");
    EXPECT_EQ(output, "second\nfirst\nbase\n");
}

TEST_F(Publishing, APullThatLeavesConflictsSaysThatItsCommitWaits) {
    ASSERT_EQ(shell("mkdir theirs/client"), 0);
    theyPush("client/version.json");
    writeTablesToPublish();
    EXPECT_EQ(runTool("tables.json --publish d --message first"), 1);
    EXPECT_THAT(output, HasSubstr("the merge of the remote's changes into ours stopped on conflicts in 1 file "
                                  "(client/version.json): edit each of them there"));
    EXPECT_THAT(output, HasSubstr("Nothing was pushed.\nThe commit \"first\" waits on dev in ours"));
    // Published again before the merge is finished, the same files and the same way on are named.
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("stopped on conflicts in 1 file (client/version.json): edit"),
                                       HasSubstr("commit --no-edit")));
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
        {R"({"gitrepo": "ours"})", "git -C ours remote set-url origin http://designer:sesame@127.0.0.1:1/tables.git",
         "d",
         "the remote http://127.0.0.1:1/tables.git cannot be reached: failed to connect to 127.0.0.1: Connection "
         "refused\nThe commit \"Here's a commit i made!\" waits on dev in ../ours",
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
                     "signed with it (put your own name in the command); to mend it, run:\n"
                     "  git -C '{0}' config user.name 'Your Name'",
                     ours),
         Unchanged},
        {R"({"gitrepo": "ours"})", "git -C ours branch -q -D staging", "r",
         fmt::format("the working copy {0} has no branch \"staging\" to publish to; to mend it, run:\n"
                     "  git -C '{0}' branch staging origin/staging",
                     ours),
         Unchanged},
        {R"({"gitrepo": "remote.git"})", "", "d",
         "remote.git is a bare repository, which holds no files to publish from; the key \"gitrepo\" of "
         "../tables.json must name a working copy",
         Unchanged},
        {R"({"gitrepo": "plain"})", "mkdir -p plain", "d",
         "plain is a plain folder, not a git working copy; the key \"gitrepo\" of ../tables.json must name a working "
         "copy (a clone with its files checked out)",
         Unchanged},
        {R"({"gitrepo": "ours/client"})", "mkdir ours/client", "d",
         fmt::format("ours/client is a folder inside the working copy {}, not the top of it; the key \"gitrepo\" of "
                     "../tables.json must name the top of the working copy, the folder that holds its .git",
                     ours),
         Unchanged},
        {R"({"gitrepo": "ours/.git"})", "", "d",
         fmt::format("ours/.git is a folder inside the working copy {}, not the top of it", ours), Unchanged},
        {R"({"gitrepo": "ours", "output": "tables.json/sub"})", "", "d",
         "tables.json/sub cannot be made, as ../tables.json is not a folder; the key \"output\" of ../tables.json "
         "names "
         "the folder of converted tables",
         Unchanged},
        {R"({"gitrepo": "ours"})", "touch ours/.git/index.lock", "d",
         fmt::format("the branch \"dev\" could not be checked out in ../ours: the lock {0}/.git/index.lock is there: "
                     "another git is at work in that repository, or one that was killed left its lock behind; once no "
                     "git is at work there, to mend it, run:\n  rm -f '{0}/.git/index.lock'",
                     ours),
         Unchanged},
        {R"({"gitrepo": "ours"})", DevCheckedOutInALinkedCopy, "d",
         fmt::format("the branch \"dev\" is checked out in another working copy, {}/linked, and git lets a branch be "
                     "checked out in one working copy at a time",
                     remote),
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
        EXPECT_THAT(output, testing::Not(testing::AnyOf(HasSubstr("git: config"), HasSubstr("unsupported URL"),
                                                        HasSubstr("sesame"))));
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

TEST_F(Publishing, APushGoesToThePushAddressWhenOneIsSet) {
    ASSERT_EQ(shell("git clone -q --bare remote.git 'the copy.git'"), 0) << output;
    writeTablesToPublish();
    ASSERT_EQ(shell("tar cf fixture.tar ours 'the copy.git'"), 0);
    for (const char* pushAddress : {"'../the copy.git'", "\"$PWD/the copy.git\"", "\"file://$PWD/the copy.git\"",
                                    "\"file://$PWD/the%20copy.git\"", "\"file://localhost$PWD/the%20copy.git\""}) {
        SCOPED_TRACE(pushAddress);
        ASSERT_EQ(shell(fmt::format("rm -rf ours 'the copy.git' && tar xf fixture.tar && "
                                    "git -C ours config remote.origin.pushurl {}",
                                    pushAddress)),
                  0)
            << output;
        EXPECT_EQ(runTool("../tables.json --publish d --message first", {}, "away"), 0) << output;
        EXPECT_THAT(output, testing::Not(HasSubstr("no password")));
        shell("git -C 'the copy.git' log --format=%s -1 dev && git -C remote.git log --format=%s -1 dev");
        EXPECT_EQ(output, "first\nbase\n");
    }
}

TEST_F(Publishing, AFolderRemotesHooksRunAndWhatTheySayIsShown) {
    writeTablesToPublish();
    write("remote.git/hooks/pre-receive", "#!/bin/sh\necho 'tables are frozen until Friday' >&2\nexit 1\n");
    write("remote.git/hooks/post-receive", "#!/bin/sh\necho 'tables deployed'\n");
    shell("chmod +x remote.git/hooks/*-receive");
    // Without git itself, nothing would run the hooks.
    EXPECT_EQ(runTool("tables.json --publish d --message first", "PATH=/nowhere"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("cannot run git"), HasSubstr("install git and publish again"),
                                       testing::Not(HasSubstr("Published"))));
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("remote: tables are frozen until Friday"),
                                       HasSubstr("pre-receive hook declined"), testing::Not(HasSubstr("Published"))));
    shell("git -C remote.git log --format=%s dev");
    EXPECT_EQ(output, "base\n");

    shell("rm remote.git/hooks/pre-receive");
    // Nor in the environment of any process between the hook and the tool, nor in their first environments or
    // arguments.
    write("remote.git/hooks/post-receive", R"sh(#!/bin/sh
echo 'tables deployed'
echo "deploying as [$ZORVEK_TABLES_PW]"
seen=0; p=$$
while [ "$p" -gt 1 ]; do
  cat /proc/$p/environ /proc/$p/cmdline | tr '\0' '\n' | grep -q 7Qx && seen=$((seen + 1))
  [ "$(cat /proc/$p/comm)" = zorvek-tables ] && echo 'read up to the tool' && break
  p=$(cut -d' ' -f4 /proc/$p/stat)
done
echo "copies seen: $seen"
)sh");
    shell("chmod +x remote.git/hooks/post-receive");
    EXPECT_EQ(runTool("tables.json --publish d", "ZORVEK_TABLES_PW=sesame-7Qx"), 0) << output;
    EXPECT_THAT(output, testing::AllOf(HasSubstr("remote: tables deployed"), HasSubstr("remote: deploying as []"),
                                       HasSubstr("remote: read up to the tool\n  remote: copies seen: 0"),
                                       testing::Not(HasSubstr("7Qx")), HasSubstr("Published to dev.")));
    shell("git -C remote.git log --format=%s dev");
    EXPECT_EQ(output, "first\nbase\n");
}

TEST_F(Publishing, GitPushesTheWorkingCopysBranchToTheRemoteItTracks) {
    // Git hooks are run with the repository named in the environment, here another clone, one commit ahead; the
    // name of a remote may read as an option.
    ASSERT_EQ(shell("git -C theirs commit -q --allow-empty -m theirs && git -C ours remote rename -- origin -x"), 0)
        << output;
    writeTablesToPublish();
    EXPECT_EQ(
        runTool("tables.json --publish d --message first", fmt::format("GIT_DIR='{}/theirs/.git'", root.string())), 0)
        << output;
    shell("git -C remote.git log --format=%s dev");
    EXPECT_EQ(output, "first\nbase\n");
}

TEST_F(Publishing, AWorkingCopyAsRemoteTakesPushesOnlyToBranchesItHasNotCheckedOut) {
    ASSERT_EQ(shell("git clone -q remote.git work && git -C work branch -q staging origin/staging && "
                    "git -C ours remote set-url origin ../work && git -C ours fetch -q"),
              0)
        << output;
    writeTablesToPublish();
    EXPECT_EQ(runTool("tables.json --publish d --message first"), 1);
    EXPECT_THAT(output, HasSubstr(fmt::format("The remote {}/work is a working copy, not a bare repository, and it "
                                              "has the branch \"dev\" checked out",
                                              fs::canonical(root).string())));
    EXPECT_THAT(output, testing::Not(testing::AnyOf(HasSubstr("(yet)"), HasSubstr("Published"))));
    EXPECT_EQ(runTool("tables.json --publish r --message second"), 0) << output;
    shell("git -C work log --format=%s -1 staging && git -C work log --format=%s -1 dev");
    EXPECT_EQ(output, "second\nbase\n");

    // Let to take pushes, it still refuses one over changed files, and only git's own reason applies.
    shell("git -C work config receive.denyCurrentBranch updateInstead && echo changed >work/old");
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("(Working directory has unstaged changes)"),
                                       testing::Not(HasSubstr("not a bare repository"))));
    shell("git -C work checkout -q old");
    EXPECT_EQ(runTool("tables.json --publish d"), 0) << output;
    shell("git -C work log --format=%s -1 dev && cat work/client/version.json");
    EXPECT_EQ(output, "first\n{\"build\":\"7\"}");
}

namespace {

/// The commands after the last "to mend it, run", one a line.
std::vector<std::string> suggestedCommands(const std::string& said) {
    std::vector<std::string> commands;
    const size_t run = said.rfind("to mend it, run");
    if (run == std::string::npos) return commands;
    for (const std::string& line : engine::split(said.substr(said.find('\n', run) + 1), '\n')) {
        if (!line.starts_with("  ")) break;
        commands.push_back(line.substr(2));
    }
    return commands;
}

}  // namespace

TEST_F(Workshop, EveryCommandThatAFaultSuggestsMendsIt) {
    // Paths with spaces and quotes, and commands run from a folder other than the tool's.
    ASSERT_EQ(shell(R"(set -e; mkdir "designer's tables" && cd "designer's tables"
        git init -q --bare -b dev 'the remote.git'; git init -q --bare 'new remote.git'
        clone() { git clone -q "$1" "$2" 2>/dev/null; git -C "$2" config user.name me; git -C "$2" config user.email me@example.org; }
        clone 'the remote.git' 'our copy'; clone 'new remote.git' 'fresh copy'
        cd 'our copy'; git checkout -q -b dev; echo base >old; git add .; git commit -qm base
        git push -q -u origin dev; git push -q origin dev:staging; git fetch -q; git branch -q staging origin/staging)"),
              0)
        << output;
    writeWorkbook("data.xlsx", R"({"version": [["build:7"]]})");
    ASSERT_EQ(shell("tar cf fixture.tar \"designer's tables\""), 0);
    constexpr const char* Ours = R"({"gitrepo": "designer's tables/our copy"})";
    struct Case {
        const char* config;
        const char* setUp;
        const char* branch;
        const char* beforeMending = "";
        /// Whether the commands add a remote, whose ADDRESS is then the new one.
        bool addsRemote = false;
    };
    const Case cases[] = {
        {Ours, "git -C \"$C\" branch -q -D staging", "r"},
        {Ours,
         "git -C \"$C\" remote set-url origin \"$PWD/$N\" && git -C \"$C\" branch -q -D staging && "
         "git -C \"$C\" update-ref -d refs/remotes/origin/staging",
         "r"},
        {R"({"gitrepo": "designer's tables/fresh copy"})", "", "d"},
        {Ours, "git -C \"$C\" branch -q --unset-upstream dev", "d"},
        {Ours,
         "git -C \"$C\" remote set-url origin \"$PWD/$N\" && git -C \"$C\" branch -q --unset-upstream dev && "
         "git -C \"$C\" update-ref -d refs/remotes/origin/dev",
         "d"},
        {Ours, "git -C \"$C\" config user.email ''", "d"},
        {Ours, "cd \"$C\" && git checkout -q -b side && echo side >old && git commit -qam side && echo mine >old", "d"},
        {Ours,
         "git clone -q \"$R\" \"designer's tables/their work\" && git -C \"$C\" remote set-url origin "
         "\"$PWD/designer's tables/their "
         "work\"",
         "d"},
        {Ours,
         "git clone -q \"$R\" theirs && cd theirs && mkdir client && echo theirs >client/version.json && "
         "git add . && git -c user.name=they -c user.email=they@example.org commit -qm theirs && git push -q",
         "d", "printf '{\"build\":\"7\"}' >\"$C/client/version.json\""},
        // The branch checked out in a linked working copy.
        {Ours,
         "git -C \"$C\" checkout -q staging && git -C \"$C\" worktree add -q \"$PWD/designer's tables/linked copy\" "
         "dev",
         "d"},
        // A lock that a killed git left, before a switch or at one, which writes the files before the index.
        {Ours, "touch \"$C/.git/index.lock\"", "d"},
        {Ours,
         "cd \"$C\" && echo more >more && git add more && git commit -qm more && git push -q && "
         "git checkout -q staging && touch .git/index.lock",
         "d"},
        // A first publish to a new remote, with dev set to track the branch that it does not have yet.
        {Ours, "git -C \"$C\" remote set-url origin \"$PWD/$N\" && git -C \"$C\" fetch -q --prune", "d"},
        // A working copy without a remote, with branches or none yet.
        {Ours, "git -C \"$C\" remote remove origin", "d", "", true},
        {Ours, "git -C \"$C\" remote remove origin && git -C \"$C\" branch -q -D staging", "r", "", true},
        {Ours,
         "rm -rf \"$C\" && git init -q \"$C\" && git -C \"$C\" config user.name me && git -C \"$C\" config user.email "
         "me@example.org",
         "d", "", true},
    };
    constexpr const char* Names =
        "C=\"designer's tables/our copy\" R=\"designer's tables/the remote.git\" "
        "N=\"designer's tables/new remote.git\"";
    for (const Case& one : cases) {
        SCOPED_TRACE(one.config + std::string(" after ") + one.setUp);
        ASSERT_EQ(shell(fmt::format("rm -rf \"designer's tables\" theirs && tar xf fixture.tar && {}; {}", Names,
                                    *one.setUp ? one.setUp : "true")),
                  0)
            << output;
        write("tables.json", one.config);
        const std::string publish = fmt::format("../tables.json --publish {}", one.branch);
        EXPECT_EQ(runTool(publish, {}, "away"), 1);
        std::vector<std::string> commands = suggestedCommands(output);
        ASSERT_FALSE(commands.empty()) << output;
        for (std::string& command : commands)
            if (one.addsRemote && command.ends_with(" ADDRESS"))
                command.replace(command.size() - 7, 7,
                                fmt::format("\"{}\"", (root / "designer's tables/new remote.git").string()));
        ASSERT_EQ(shell(fmt::format("{}; {}", Names, *one.beforeMending ? one.beforeMending : "true")), 0) << output;
        EXPECT_EQ(shell(fmt::format("mkdir -p elsewhere && cd elsewhere && {}", fmt::join(commands, " && "))), 0)
            << fmt::format("{}\n{}", fmt::join(commands, "\n"), output);
        EXPECT_EQ(runTool(publish, {}, "away"), 0) << output;
        EXPECT_THAT(output, PublishedOrUpToDate);
    }
}

namespace {

/// Answers git's smart HTTP requests through git's own CGI program, serving the bare repositories of a folder.
StubServer::Script gitOverHttp(const fs::path& served, const fs::path& scratch) {
    return [=](StubServer::Peer& peer, const std::string& head) {
        const std::vector<std::string> lines = engine::split(head, '\n');
        const std::vector<std::string> request = engine::split(lines[0], ' ');
        const std::string target = request.at(1), path = target.substr(0, target.find('?'));
        const std::string query = target.find('?') == std::string::npos ? "" : target.substr(target.find('?') + 1);
        std::string contentType, body;
        size_t length = 0;
        bool chunked = false;
        for (const std::string& line : lines) {
            const std::string lower = engine::toLower(line);
            if (lower.starts_with("content-type:")) contentType = engine::trim(line.substr(13));
            if (lower.starts_with("content-length:")) length = std::stoul(line.substr(15));
            if (lower.starts_with("transfer-encoding:") && lower.find("chunked") != std::string::npos) chunked = true;
        }
        for (size_t size = length; chunked;) {
            std::string sizeLine;
            while (!sizeLine.ends_with("\r\n")) sizeLine += peer.read(1);
            size = std::stoul(sizeLine, nullptr, 16);
            body += peer.read(size);
            peer.read(2);
            if (size == 0) break;
        }
        if (!chunked) body = peer.read(length);
        engine::writeFile(scratch / "request", body);
        const std::string command = fmt::format(
            "cd '{}' && GIT_PROJECT_ROOT='{}' GIT_HTTP_EXPORT_ALL=1 REQUEST_METHOD={} PATH_INFO='{}' QUERY_STRING='{}' "
            "CONTENT_TYPE='{}' CONTENT_LENGTH={} git http-backend <request >answer 2>/dev/null",
            scratch.string(), served.string(), request[0], path, query, contentType, body.size());
        std::system(command.c_str());
        const std::string answer = engine::readFile(scratch / "answer").value_or("");
        const size_t end = answer.find("\r\n\r\n");
        std::string status = "200 OK", headers;
        for (const std::string& line : engine::split(answer.substr(0, end), '\n')) {
            const std::string field(engine::trim(line));
            if (field.starts_with("Status:"))
                status = engine::trim(field.substr(7));
            else if (!field.empty())
                headers += field + "\r\n";
        }
        const std::string content = end == std::string::npos ? "" : answer.substr(end + 4);
        peer.write(fmt::format("HTTP/1.1 {}\r\n{}Content-Length: {}\r\nConnection: close\r\n\r\n{}", status, headers,
                               content.size(), content));
    };
}

/// Reads a request's body whole, as a server does before it answers.
void readBody(StubServer::Peer& peer, const std::string& head) {
    const std::string lower = engine::toLower(head);
    if (const size_t length = lower.find("\r\ncontent-length:"); length != std::string::npos)
        peer.read(std::stoul(head.substr(length + 17)));
    else
        for (std::string body = "\r\n"; !body.ends_with("\r\n0\r\n\r\n");) {
            const std::string byte = peer.read(1);
            if (byte.empty()) break;
            body += byte;
        }
}

/// Git over http from the bare repositories of `served`, but for the requests of one service (the pull's
/// "git-upload-pack" or the push's "git-receive-pack"), which `answer` answers once their body is read.
StubServer::Script gitOverHttpBut(const fs::path& served, std::string service,
                                  std::function<void(StubServer::Peer&)> answer) {
    return [serve = gitOverHttp(served, served / "scratch"), service, answer](StubServer::Peer& peer,
                                                                              const std::string& head) {
        if (!head.starts_with("POST") || head.find(service) == std::string::npos) return serve(peer, head);
        readBody(peer, head);
        answer(peer);
    };
}

}  // namespace

TEST_F(Publishing, AnHttpRemoteIsAskedForTheAccountAndItsRefusalIsShown) {
    ASSERT_EQ(shell("mkdir scratch && git clone -q --bare remote.git tables.git && "
                    "git -C tables.git config http.receivepack true && tar cf fixture.tar ours remote.git tables.git"),
              0)
        << output;
    const StubServer remote(gitOverHttp(root, root / "scratch"));
    writeTablesToPublish();
    // As the address of both transfers, and as the push address beside a folder that is fetched from.
    for (const char* key : {"url", "pushurl"}) {
        SCOPED_TRACE(key);
        // With the account in the address, which no message may show.
        ASSERT_EQ(shell(fmt::format("rm -rf ours remote.git tables.git && tar xf fixture.tar && "
                                    "git -C ours config remote.origin.{} {}",
                                    key, remote.url("/tables.git", "http://designer:sesame@127.0.0.1"))),
                  0)
            << output;
        write("tables.git/hooks/pre-receive", "#!/bin/sh\necho 'tables are frozen until Friday' >&2\nexit 1\n");
        shell("chmod +x tables.git/hooks/pre-receive");

        EXPECT_EQ(runTool("tables.json --publish d --message first"), 1);
        EXPECT_THAT(output,
                    testing::AllOf(testing::Not(HasSubstr("no password is set")),
                                   HasSubstr(fmt::format("the push to {} was refused: pre-receive hook declined",
                                                         remote.url("/tables.git"))),
                                   HasSubstr("\n  remote: tables are frozen until Friday"),
                                   testing::Not(HasSubstr("Published")), testing::Not(HasSubstr("sesame"))));
        shell("rm tables.git/hooks/pre-receive");
        write("tables.git/hooks/post-receive", "#!/bin/sh\necho 'tables deployed'\n");
        shell("chmod +x tables.git/hooks/post-receive");
        EXPECT_EQ(runTool("tables.json --publish d"), 0) << output;
        EXPECT_THAT(output, HasSubstr("git: the push said:\n  remote: tables deployed\n"));
        shell("git -C tables.git log --format=%s -1 dev && git -C remote.git log --format=%s -1 dev");
        EXPECT_EQ(output, "first\nbase\n");
    }
    // A token in place of the account.
    shell("git -C ours config --unset remote.origin.pushurl; git -C ours config remote.origin.url " +
          remote.url("/missing.git", "http://s3cr3t@127.0.0.1"));
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr(fmt::format("no repository answers at {}: the server there answered "
                                                             "404 (not found), so the address of the remote \"origin\"",
                                                             remote.url("/missing.git"))),
                                       testing::Not(HasSubstr("s3cr3t"))));
}

namespace {

/// Takes connections and never answers them: they wait, unaccepted, in the listener's backlog.
struct SilentServer {
    SilentServer() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        listen(address);
    }
    /// On IPv6's loopback address, where the machine has one; `port` stays 0 where it has not.
    explicit SilentServer(in6_addr loopback) : listener(socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = loopback;
        try {
            listen(address);
        } catch (const std::system_error&) {
            port = 0;
        }
    }
    ~SilentServer() { close(listener); }
    std::string url(std::string_view scheme, std::string_view host = "127.0.0.1") const {
        return fmt::format("{}://{}:{}/tables.git", scheme, host, port);
    }

    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), port = 0;

private:
    template <class Address>
    void listen(Address& address) {
        socklen_t size = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener, 16) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::system_error(errno, std::generic_category(), "silent server");
        port = ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port);
    }
};

}  // namespace

TEST_F(Publishing, ARemoteThatNeverAnswersIsGivenUpAndTheCommitWaits) {
    const SilentServer silent;
    writeTablesToPublish();
    ASSERT_EQ(shell("tar cf fixture.tar ours"), 0);
    struct Case {
        const char *key, *scheme, *step;
        bool overIPv6 = false;
        const char* setUp = "true";
    };
    const SilentServer silentOverIPv6(in6addr_loopback);
    // Silent on the fetch, on a push after a fetch from the folder, in the midst of TLS's greeting, over the git
    // protocol, and at an IPv6 address.
    // Also where the remote branch was never fetched.
    for (const Case& one : {Case{"url", "http", "pull"}, Case{"pushurl", "http", "push"}, Case{"url", "https", "pull"},
                            Case{"url", "git", "pull"}, Case{"url", "http", "pull", true},
                            Case{"url", "http", "pull", false, "git -C ours update-ref -d refs/remotes/origin/dev"}}) {
        SCOPED_TRACE(fmt::format("{} {}{} {}", one.key, one.scheme, one.overIPv6 ? " over IPv6" : "", one.setUp));
        if (one.overIPv6 && silentOverIPv6.port == 0) {
            std::cout << "No IPv6 loopback address here: the case of an IPv6 remote is left out.\n";
            continue;
        }
        const std::string address = one.overIPv6 ? silentOverIPv6.url(one.scheme, "[::1]") : silent.url(one.scheme);
        ASSERT_EQ(
            shell(fmt::format("rm -rf ours && tar xf fixture.tar && git -C ours config remote.origin.{} '{}' && {}",
                              one.key, address, one.setUp)),
            0)
            << output;
        const auto start = std::chrono::steady_clock::now();
        // Ended from outside should the tool wait for ever.
        EXPECT_EQ(
            shell(fmt::format("timeout 60 '{}' tables.json --publish d --message first --timeout 1", tool().string())),
            1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_THAT(output, HasSubstr(fmt::format("the remote {} does not answer: nothing came from it for 1 s, so "
                                                  "the {} was given up\nThe commit \"first\" waits on dev in ours",
                                                  address, one.step)));
        shell(
            "git -C ours status --porcelain && git -C ours log --format=%s -1 && "
            "git -C remote.git log --format=%s -1 dev");
        EXPECT_EQ(output, "first\nbase\n");
    }
}

TEST_F(Publishing, ANameServerThatNeverAnswersIsGivenUpAndTheCommitWaits) {
    // In a network of its own, whose name server takes questions and never answers them.
    if (geteuid() != 0 || shell("unshare -n -m true") != 0)
        GTEST_SKIP() << "a network and a name server of the test's own need root: " << output;
    write("resolv.conf", "nameserver 127.0.0.1\n");
    write("silent_name_server.py", R"py(import os, socket, threading
threading.Timer(30, lambda: os._exit(0)).start()
server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
server.bind(("127.0.0.1", 53))
open("listening", "w").write("yes")
while True:
    server.recvfrom(4096)
)py");
    writeTablesToPublish();
    shell("git -C ours remote set-url origin http://tables.example/tables.git");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(shell(fmt::format("timeout 60 unshare -n -m sh -c 'ip link set lo up && mount --bind resolv.conf "
                                "/etc/resolv.conf && (/usr/bin/python3 silent_name_server.py &) && "
                                "while [ ! -s listening ]; do sleep 0.05; done && "
                                "exec \"{}\" tables.json --publish d --message first --timeout 1'",
                                tool().string())),
              1);
    // The resolver would wait 10 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    EXPECT_THAT(output, HasSubstr("the host of the remote http://tables.example/tables.git could not be looked up: the "
                                  "name server gave no address for it in 1 s, so the pull was given up\nThe commit "
                                  "\"first\" waits on dev in ours"));
}

TEST_F(Publishing, ARemoteThatTricklesIsGivenUpAndTheCommitWaits) {
    // Two bytes a second, until the next case begins.
    std::atomic<int> cases = 0;
    const StubServer trickling([&](StubServer::Peer& peer, const std::string&) {
        const int serving = cases;
        for (const char byte : std::string_view("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n"))
            if (serving == cases) {
                peer.write({&byte, 1});
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
    });
    writeTablesToPublish();
    ASSERT_EQ(shell("tar cf fixture.tar ours"), 0);
    for (const char* key : {"url", "pushurl"}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(shell(fmt::format("rm -rf ours && tar xf fixture.tar && git -C ours config remote.origin.{} {}", key,
                                    trickling.url("/tables.git"))),
                  0)
            << output;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(
            shell(fmt::format("timeout 60 '{}' tables.json --publish d --message first --timeout 2", tool().string())),
            1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
        EXPECT_THAT(output,
                    HasSubstr(fmt::format("the remote {} sends too slowly: less than 1 KiB a second for 2 s, "
                                          "so the {} was given up\nThe commit \"first\" waits on dev in ours",
                                          trickling.url("/tables.git"), key == std::string("url") ? "pull" : "push")));
        shell(
            "git -C ours status --porcelain && git -C ours log --format=%s -1 && git -C remote.git log --format=%s -1 "
            "dev");
        EXPECT_EQ(output, "first\nbase\n");
        ++cases;
    }
}

TEST_F(Publishing, ARefusalOrARedirectOfTheServerIsSaidInWords) {
    const StubServer elsewhere([](StubServer::Peer& peer, const std::string&) {
        peer.answer(401, "", "WWW-Authenticate: Basic realm=\"x\"\r\n");
    });
    std::string answer;
    const StubServer remote([&](StubServer::Peer& peer, const std::string&) { peer.write(answer); });
    const auto redirect = [](const std::string& to) {
        return fmt::format(
            "HTTP/1.1 302 Found\r\nLocation: {}/info/refs?service=git-upload-pack\r\nContent-Length: 0\r\n\r\n", to);
    };
    struct Case {
        std::string answer, said;
    };
    const std::string shown = remote.url("/tables.git");
    const Case cases[] = {
        {"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n",
         fmt::format(
             "the server at {} answered 403 (forbidden) to the pull: the account \"designer\" may not pull from "
             "the repository there; check the account's rights to that repository, and that the address of "
             "the remote \"origin\" of",
             shown)},
        {"HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n",
         fmt::format("the server at {} answered 401 (unauthorized) to the pull without offering a way to log in",
                     shown)},
        // To another port, to another scheme at the same port, and to another host.
        {redirect(elsewhere.url("/moved.git", "http://designer:sesame@127.0.0.1")),
         fmt::format("the remote {} sent the pull on to {}, which is not at the remote's own scheme, host and port; "
                     "the account goes to the remote's own address alone, so the pull was given up before anything "
                     "was sent there",
                     shown, elsewhere.url("/moved.git"))},
        {redirect(remote.url("/tables.git", "https://127.0.0.1")),
         fmt::format("sent the pull on to {}, which is not", remote.url("/tables.git", "https://127.0.0.1"))},
        {redirect(elsewhere.url("/moved.git", "http://localhost")),
         fmt::format("sent the pull on to {}, which is not", elsewhere.url("/moved.git", "http://localhost"))},
    };
    writeTablesToPublish();
    write("tables.json", R"({"gitrepo": "ours", "user": "designer"})");
    ASSERT_EQ(shell("git -C ours remote set-url origin " + remote.url("/tables.git") + " && tar cf fixture.tar ours"),
              0);
    for (const Case& one : cases) {
        SCOPED_TRACE(one.answer);
        answer = one.answer;
        ASSERT_EQ(shell("rm -rf ours && tar xf fixture.tar"), 0) << output;
        EXPECT_EQ(runTool("tables.json --publish d --message first", "ZORVEK_TABLES_PW=sesame"), 1);
        EXPECT_THAT(output,
                    testing::AllOf(HasSubstr(one.said), HasSubstr("\nThe commit \"first\" waits on dev in ours"),
                                   testing::Not(HasSubstr("sesame"))));
    }
    EXPECT_EQ(elsewhere.requestCount(), 0);
}

namespace {

/// A server over TLS with the certificate and key that its first two arguments name, which writes the port that it
/// listens on; it answers each request with a redirect to its third argument, or with nothing.
constexpr const char* TlsServer = R"py(import os, socket, ssl, sys, threading
threading.Timer(30, lambda: os._exit(0)).start()
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
listener = socket.create_server(("127.0.0.1", 0))
print(listener.getsockname()[1], flush=True)
while True:
    peer = listener.accept()[0]
    try:
        with context.wrap_socket(peer, server_side=True) as tls:
            tls.recv(65536)
            if len(sys.argv) > 3:
                tls.sendall(("HTTP/1.1 302 Found\r\nLocation: %s\r\nContent-Length: 0\r\n\r\n" % sys.argv[3]).encode())
    except OSError:
        peer.close()
)py";

}  // namespace

TEST_F(Publishing, ARedirectThatLibgit2RefusesItselfIsSaidInWords) {
    // After the first request of a push, which libgit2 follows no redirect of.
    ASSERT_EQ(shell("mkdir scratch && git clone -q --bare remote.git tables.git && "
                    "git -C tables.git config http.receivepack true"),
              0)
        << output;
    const StubServer remote(gitOverHttpBut(root, "git-receive-pack", [](StubServer::Peer& peer) {
        peer.answer(302, "", "Location: http://127.0.0.1:1/moved.git/git-receive-pack\r\nConnection: close\r\n");
    }));
    writeTablesToPublish();
    shell("git -C ours remote set-url origin " + remote.url("/tables.git"));
    EXPECT_EQ(runTool("tables.json --publish d --message first"), 1);
    EXPECT_THAT(output,
                HasSubstr(fmt::format("the remote {} sent the push on to http://127.0.0.1:1/moved.git, which is "
                                      "not at the remote's own scheme, host and port",
                                      remote.url("/tables.git"))));

    // Over TLS, whose answers libgit2 alone reads, from a server whose certificate the tool is given to trust.
    const fs::path trusted = "/etc/ssl/certs/ca-certificates.crt";
    if (geteuid() != 0 || !fs::exists(trusted) || shell("unshare -m true") != 0)
        GTEST_SKIP() << "a certificate of the test's own can be trusted only by root, in a mount namespace of its "
                        "own, over "
                     << trusted;
    ASSERT_EQ(shell(fmt::format("openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 1 "
                                "-subj /CN=localhost -addext subjectAltName=DNS:localhost 2>&1 && "
                                "cat '{}' cert.pem >trusted.pem",
                                trusted.string())),
              0)
        << output;
    write("tls.py", TlsServer);
    struct Case {
        const char *to, *said;
    };
    for (const Case& one : {Case{"http://localhost:1/tables.git", "an address over http"},
                            Case{"https://127.0.0.1:1/tables.git", "an address at the host 127.0.0.1"}}) {
        SCOPED_TRACE(one.to);
        ASSERT_EQ(
            shell(fmt::format("rm -f port && (/usr/bin/python3 tls.py cert.pem key.pem '{}' >port 2>tls.log &) && "
                              "for i in $(seq 50); do [ -s port ] && break; sleep 0.1; done && cat port",
                              one.to)),
            0)
            << output;
        const std::string address = fmt::format("https://localhost:{}/tables.git", engine::trim(output));
        shell("git -C ours remote set-url origin " + address);
        EXPECT_EQ(shell(fmt::format("unshare -m sh -c \"mount --bind trusted.pem '{}' && exec '{}' tables.json "
                                    "--publish d\"",
                                    trusted.string(), tool().string())),
                  1);
        EXPECT_THAT(output, HasSubstr(fmt::format("the remote {} sent the pull on to {}, which is not at the remote's "
                                                  "own scheme, host and port",
                                                  address, one.said)));
    }
}

namespace {

/// A studio's proxy: it forwards plain http and opens tunnels for https once the account of its first argument is
/// given, reaching the hosts whose names end in ".invalid" on this machine, which the name server knows nothing of.
/// It writes the port that it listens on, and each request that it forwards to the file "proxied".
constexpr const char* ForwardProxy = R"py(import base64, os, select, socket, sys, threading
threading.Timer(60, lambda: os._exit(0)).start()
account = "Basic " + base64.b64encode(sys.argv[1].encode()).decode()
listener = socket.create_server(("127.0.0.1", 0))
print(listener.getsockname()[1], flush=True)

def connect(authority, port):
    host, _, given = authority.rpartition(":") if ":" in authority else (authority, "", port)
    return socket.create_connection(("127.0.0.1" if host.endswith(".invalid") else host, int(given)))

def serve(client):
    with client:
        head = b""
        while b"\r\n\r\n" not in head:
            data = client.recv(65536)
            if not data:
                return
            head += data
        head, rest = head.split(b"\r\n\r\n", 1)
        lines = head.decode("latin-1").split("\r\n")
        method, target, _ = lines[0].split(" ")
        fields = dict(line.split(": ", 1) for line in lines[1:])
        if method == "CONNECT" and fields.get("Proxy-Authorization", account) != account:
            # As some proxies answer a wrong account for a tunnel.
            client.sendall(b"HTTP/1.0 401 Unauthorized\r\nConnection: close\r\n\r\n<p>Wrong account.</p>")
            return
        if fields.get("Proxy-Authorization") != account:
            # As many proxies answer: a body that the closed connection ends.
            client.sendall(b'HTTP/1.0 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm="studio"'
                           b'\r\nConnection: close\r\n\r\n<p>An account is needed.</p>')
            return
        with open("proxied", "a") as log:
            log.write(method + " " + target + "\n")
        if target.startswith("refused."):
            client.sendall(b"HTTP/1.1 403 Forbidden\r\nConnection: close\r\n\r\n<p>Not through here.</p>")
            return
        if method == "CONNECT":
            upstream = connect(target, "443")
            client.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
        else:
            authority, _, path = target[len("http://"):].partition("/")
            upstream = connect(authority, "80")
            kept = [line for line in lines[1:] if not line.startswith("Proxy-")]
            upstream.sendall(("%s /%s HTTP/1.1\r\n%s\r\n\r\n" % (method, path, "\r\n".join(kept))).encode("latin-1") + rest)
        # Over plain http, one request a connection, closed after the answer, whose own "Connection" field is not
        # passed on: as many proxies do.
        answer = b"" if method != "CONNECT" else None
        with upstream:
            while True:
                for ready in select.select([client, upstream], [], [], 30)[0]:
                    data = ready.recv(65536)
                    if not data:
                        return
                    if ready is upstream and answer is not None:
                        answer += data
                        if b"\r\n\r\n" not in answer:
                            continue
                        head, _, data = answer.partition(b"\r\n\r\n")
                        kept = [line for line in head.split(b"\r\n") if not line.lower().startswith(b"connection:")]
                        data, answer = b"\r\n".join(kept) + b"\r\n\r\n" + data, None
                    (upstream if ready is client else client).sendall(data)

while True:
    threading.Thread(target=serve, args=(listener.accept()[0],), daemon=True).start()
)py";

/// Before the variables of a case: none of those that git reads for its transfers over http is left from outside.
constexpr const char* WithoutGitsHttpVariables =
    "env -u GIT_SSL_CAINFO -u GIT_SSL_CAPATH -u GIT_SSL_NO_VERIFY -u http_proxy -u https_proxy -u HTTPS_PROXY "
    "-u all_proxy -u ALL_PROXY -u no_proxy -u NO_PROXY";

}  // namespace

TEST_F(Publishing, GitsOwnProxyAndTrustedCertificatesAreUsed) {
    ASSERT_EQ(shell("mkdir scratch home authorities && git clone -q --bare remote.git tables.git && "
                    "git -C tables.git config http.receivepack true"),
              0)
        << output;
    const StubServer plain(gitOverHttp(root, root / "scratch"));
    // Its certificate is an authority of its own, which this machine does not trust.
    const StubServer overTls(gitOverHttp(root, root / "scratch"), root / "server.pem");
    write("proxy.py", ForwardProxy);
    ASSERT_EQ(
        shell(
            "cp server.pem authorities/ && openssl rehash authorities && openssl req -x509 -newkey rsa:2048 "
            "-nodes -keyout other.key -out other.pem -subj /CN=other -days 1 2>/dev/null && (/usr/bin/python3 proxy.py "
            "designer:s3cr3t >port 2>proxy.log &) && for i in $(seq 50); do [ -s port ] && break; sleep 0.1; done && "
            "cat port"),
        0)
        << output;
    const std::string port(engine::trim(output));
    const std::string proxy = "http://designer:s3cr3t@127.0.0.1:" + port, home = (root / "home").string();
    const std::string hidden = plain.url("/tables.git", "http://tables.studio.invalid");
    const std::string secure = overTls.url("/tables.git", "https://localhost");
    writeTablesToPublish();
    ASSERT_EQ(shell("tar cf fixture.tar ours tables.git"), 0) << output;
    struct Case {
        std::string remote, settings, environment, proxied;
    };
    const std::string pushedThroughProxy = "POST " + hidden + "/git-receive-pack";
    const Case cases[] = {
        // A proxy in the working copy's settings, the remote's own over the one of every remote, in the
        // environment, and in the user's settings for the addresses of the remote's domain alone.
        {hidden, "git -C ours config http.proxy " + proxy, "", pushedThroughProxy},
        {hidden,
         fmt::format("git -C ours config remote.origin.proxy {} && git -C ours config http.proxy "
                     "http://127.0.0.1:1",
                     proxy),
         "", pushedThroughProxy},
        {hidden, "true", "http_proxy=" + proxy, pushedThroughProxy},
        {hidden,
         fmt::format("git config -f home/.gitconfig http.{}/.proxy {} && "
                     "git config -f home/.gitconfig http.http://elsewhere.invalid.proxy http://127.0.0.1:1",
                     plain.url("", "http://*.studio.invalid"), proxy),
         "HOME=" + home, pushedThroughProxy},
        // The host named whole wins over one with a "*", wherever each stands.
        {hidden,
         fmt::format("git config -f home/.gitconfig http.{}.proxy {} && "
                     "git config -f home/.gitconfig http.{}.proxy http://127.0.0.1:1",
                     plain.url("", "http://tables.studio.invalid"), proxy, plain.url("", "http://*.studio.invalid")),
         "HOME=" + home, pushedThroughProxy},
        // Certificates trusted from a file named from the working copy, through the proxy of the environment; from
        // a folder of the user's settings; from the environment, which wins, with a proxy that no_proxy passes by.
        {secure, "git -C ours config http.sslCAInfo ../server.pem", "https_proxy=" + proxy,
         "CONNECT " + overTls.url("", "localhost")},
        {secure, "git config -f home/.gitconfig http.sslCAPath " + (root / "authorities").string(), "HOME=" + home, ""},
        {secure, "git -C ours config http.sslCAInfo /nowhere.pem",
         fmt::format("GIT_SSL_CAINFO='{}' no_proxy=example.org,localhost https_proxy=http://127.0.0.1:1",
                     (root / "server.pem").string()),
         ""},
        // A range of addresses that no_proxy passes by; entries between blanks or tabs, a name with its dot after;
        // and ends of an address, which pass by none, as git reads them.
        {plain.url("/tables.git"), "true", "http_proxy=http://127.0.0.1:1 no_proxy=10.0.0.0/8,127.0.0.0/8", ""},
        {plain.url("/tables.git"), "true", "http_proxy=http://127.0.0.1:1 no_proxy='example.org\t 127.0.0.1'", ""},
        {plain.url("/tables.git", "http://localhost"), "true", "http_proxy=http://127.0.0.1:1 no_proxy=localhost.", ""},
        {plain.url("/tables.git"), "true", fmt::format("http_proxy={} no_proxy=.0.0.1,.127.0.0.1", proxy),
         "POST " + plain.url("/tables.git") + "/git-receive-pack"},
        // Beside the system's, which trust the server here.
        {secure, "git -C ours config http.sslCAInfo ../other.pem", "SSL_CERT_FILE=" + (root / "server.pem").string(),
         ""},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.settings + " " + one.environment);
        ASSERT_EQ(shell(fmt::format("rm -rf ours tables.git home/.gitconfig proxied && tar xf fixture.tar && "
                                    "git -C ours remote set-url origin {} && {}",
                                    one.remote, one.settings)),
                  0)
            << output;
        EXPECT_EQ(runTool("tables.json --publish d --message first --timeout 5",
                          fmt::format("{} {}", WithoutGitsHttpVariables, one.environment)),
                  0)
            << output;
        EXPECT_THAT(output, testing::AllOf(HasSubstr("Published to dev."), testing::Not(HasSubstr("s3cr3t"))));
        const std::string proxied = fs::exists(root / "proxied") ? read("proxied") : "";
        if (one.proxied.empty())
            EXPECT_EQ(proxied, "");
        else
            EXPECT_THAT(proxied, HasSubstr(one.proxied));
        shell("git -C tables.git log --format=%s -1 dev");
        EXPECT_EQ(output, "first\n");
    }
}

TEST_F(Publishing, AProxyOrACertificateThatFailsIsSaidInWords) {
    ASSERT_EQ(shell("mkdir scratch && git clone -q --bare remote.git tables.git"), 0) << output;
    const StubServer overTls(gitOverHttp(root, root / "scratch"), root / "server.pem");
    const StubServer redirecting(
        [](StubServer::Peer& peer, const std::string&) {
            peer.answer(302, "", "Location: https://localhost:1/tables.git/info/refs?service=git-upload-pack\r\n");
        },
        root / "redirecting.pem");
    const SilentServer silent;
    write("proxy.py", ForwardProxy);
    ASSERT_EQ(shell("(/usr/bin/python3 proxy.py designer:s3cr3t >port 2>proxy.log &) && "
                    "for i in $(seq 50); do [ -s port ] && break; sleep 0.1; done && cat port"),
              0)
        << output;
    const std::string proxyPort(engine::trim(output));
    const std::string secure = overTls.url("/tables.git", "https://localhost");
    const std::string hidden = "http://tables.studio.invalid/tables.git";
    struct Case {
        std::string remote, settings, environment, said;
    };
    const Case cases[] = {
        {secure, "git -C ours config http.sslVerify false", "",
         fmt::format("the remote {} showed a certificate that this machine does not trust", secure)},
        {secure, "true", "GIT_SSL_NO_VERIFY=1", "(\"git config --global http.sslCAInfo FILE\", or http.sslCAPath"},
        {secure, "true", "GIT_SSL_NO_VERIFY=1",
         "GIT_SSL_NO_VERIFY turns the check off for git, which this tool does not follow"},
        {secure, "true", "GIT_SSL_CAINFO=" + (root / "redirecting.pem").string(),
         fmt::format("; GIT_SSL_CAINFO is set ({}), and wins over that setting: put the authority's certificate "
                     "there, or unset it",
                     (root / "redirecting.pem").string())},
        // Trusted, but made out for another name.
        {overTls.url("/tables.git", "https://127.0.0.1"), "git -C ours config http.sslCAInfo ../server.pem", "",
         fmt::format("the remote {} showed a certificate that is not made out for 127.0.0.1 (",
                     overTls.url("/tables.git", "https://127.0.0.1"))},
        {"https://refused.studio.invalid/tables.git",
         fmt::format("git -C ours config http.proxy http://designer:s3cr3t@127.0.0.1:{}", proxyPort), "",
         fmt::format(
             "the proxy http://127.0.0.1:{} that http.proxy names refused to reach the remote "
             "https://refused.studio.invalid/tables.git: it answered \"403 Forbidden\", so the pull was given up",
             proxyPort)},
        // Through the proxy's tunnel, said at once.
        {secure, fmt::format("git -C ours config http.proxy http://designer:s3cr3t@127.0.0.1:{}", proxyPort), "",
         fmt::format("the remote {} (through the proxy http://127.0.0.1:{} that http.proxy names) showed a certificate "
                     "that this machine does not trust",
                     secure, proxyPort)},
        {hidden, fmt::format("git -C ours config http.proxy http://designer:wrong@127.0.0.1:{}", proxyPort), "",
         fmt::format("the proxy http://127.0.0.1:{} refused the account \"designer\" that http.proxy names",
                     proxyPort)},
        {secure, fmt::format("git -C ours config http.proxy http://designer:wrong@127.0.0.1:{}", proxyPort), "",
         fmt::format("the proxy http://127.0.0.1:{} refused the account \"designer\" that http.proxy names, so the "
                     "pull with the remote {} was given up",
                     proxyPort, secure)},
        {hidden, "git -C ours config http.proxy 127.0.0.1:" + proxyPort, "",
         fmt::format("the proxy http://127.0.0.1:{} asked for an account, and its address in http.proxy names none",
                     proxyPort)},
        {hidden, "git -C ours config http.proxy socks5://designer:wrong@127.0.0.1:1", "",
         "the proxy socks5://127.0.0.1:1 that http.proxy names is spoken to over socks5, which this tool does not "
         "speak"},
        {hidden, fmt::format("git -C ours config http.proxy http://designer:wrong@127.0.0.1:{}", silent.port), "",
         fmt::format("the remote {} (through the proxy http://127.0.0.1:{} that http.proxy names) does not answer: "
                     "nothing came from it for 1 s, so the pull was given up",
                     hidden, silent.port)},
        {hidden, "git -C ours config http.proxy proxy.studio.invalid", "",
         fmt::format("the host of the proxy http://proxy.studio.invalid:1080 that http.proxy names, for the remote {}, "
                     "could not be looked up: failed to resolve address for proxy.studio.invalid",
                     hidden)},
        {secure, "git -C ours config http.proxy http://127.0.0.1:1", "",
         fmt::format("the proxy http://127.0.0.1:1 that http.proxy names, for the remote {}, cannot be reached: "
                     "failed to connect to 127.0.0.1",
                     secure)},
        // Through the proxy's tunnel, to another port.
        {redirecting.url("/tables.git", "https://localhost"),
         fmt::format("git -C ours config http.proxy http://designer:s3cr3t@127.0.0.1:{} && "
                     "git -C ours config http.sslCAInfo ../redirecting.pem",
                     proxyPort),
         "", "sent the pull on to https://localhost:1, which is not at the remote's own scheme, host and port"},
        {secure, "git -C ours config http.sslCAInfo missing.pem", "",
         fmt::format("git: {} does not exist, which git's configuration names as the certificates to trust",
                     (root / "ours/missing.pem").string())},
    };
    writeTablesToPublish();
    ASSERT_EQ(shell("tar cf fixture.tar ours"), 0) << output;
    for (const Case& one : cases) {
        SCOPED_TRACE(one.settings + " " + one.environment);
        ASSERT_EQ(shell(fmt::format("rm -rf ours && tar xf fixture.tar && git -C ours remote set-url origin {} && {}",
                                    one.remote, one.settings)),
                  0)
            << output;
        EXPECT_EQ(runTool("tables.json --publish d --message first --timeout 1",
                          fmt::format("{} {}", WithoutGitsHttpVariables, one.environment)),
                  1);
        EXPECT_THAT(output, testing::AllOf(HasSubstr(one.said), HasSubstr("The commit \"first\" waits on dev in ours"),
                                           testing::Not(HasSubstr("wrong")), testing::Not(HasSubstr("s3cr3t"))));
    }
    EXPECT_THAT(read("proxied"), testing::AllOf(HasSubstr("CONNECT " + redirecting.url("", "localhost")),
                                                testing::Not(HasSubstr("CONNECT localhost:1 "))));
}

TEST_F(Publishing, AServerThatFailsMidwayIsSaidForWhatItDid) {
    ASSERT_EQ(shell("mkdir scratch && git clone -q --bare remote.git tables.git && "
                    "git -C tables.git config http.receivepack true"),
              0)
        << output;
    const StubServer silentOnThePush(
        gitOverHttpBut(root, "git-receive-pack", [](StubServer::Peer& peer) { peer.waitUntilGone(); }));
    const StubServer cutShort(gitOverHttpBut(root, "git-upload-pack", [](StubServer::Peer& peer) {
        peer.write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/x-git-upload-pack-result\r\nContent-Length: 50000\r\n"
            "\r\n0008NAK\n");
    }));
    // Closed once the request is read, before any answer.
    const StubServer closesUnanswered(gitOverHttpBut(root, "git-upload-pack", [](StubServer::Peer&) {}));
    const StubServer redirectsThePush(
        gitOverHttpBut(root, "git-receive-pack",
                       [](StubServer::Peer& peer) {
                           peer.answer(302, "",
                                       "Location: https://127.0.0.1:1/moved.git/git-receive-pack\r\n"
                                       "Connection: close\r\n");
                       }),
        root / "server.pem");
    struct Case {
        std::string remote, said;
    };
    const Case cases[] = {
        {silentOnThePush.url("/tables.git"),
         fmt::format("the remote {} does not answer: nothing came from it for 2 s, so the push was given up",
                     silentOnThePush.url("/tables.git"))},
        {cutShort.url("/tables.git"),
         fmt::format("the remote {} closed the connection before it had sent the whole answer to the pull, so the "
                     "pull was given up",
                     cutShort.url("/tables.git"))},
        {closesUnanswered.url("/tables.git"),
         fmt::format("the remote {} closed the connection before it had sent the whole answer to the pull, so the "
                     "pull was given up",
                     closesUnanswered.url("/tables.git"))},
        {redirectsThePush.url("/tables.git", "https://localhost"),
         fmt::format("the remote {} answered the push with a redirect, which is followed only at the first request "
                     "of a transfer, so the push was given up before anything was sent there",
                     redirectsThePush.url("/tables.git", "https://localhost"))},
    };
    writeTablesToPublish();
    // A colleague's commit, for the pull to fetch.
    ASSERT_EQ(shell("git -C ours config http.sslCAInfo ../server.pem && cd theirs && echo theirs >new && "
                    "git add new && git commit -qm theirs && git push -q ../tables.git HEAD:dev && cd .. && "
                    "tar cf fixture.tar ours tables.git"),
              0)
        << output;
    for (const Case& one : cases) {
        SCOPED_TRACE(one.remote);
        ASSERT_EQ(shell(fmt::format("rm -rf ours tables.git && tar xf fixture.tar && git -C ours remote set-url origin "
                                    "{}",
                                    one.remote)),
                  0)
            << output;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(runTool("tables.json --publish d --message first --timeout 2", WithoutGitsHttpVariables), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_THAT(output, testing::AllOf(HasSubstr(one.said), testing::ContainsRegex("waits? on dev in ours")));
        shell("git -C tables.git log --format=%s -1 dev");
        EXPECT_EQ(output, "theirs\n");
    }
}

TEST_F(Publishing, AnSshRemoteIsRefusedBeforeAnythingIsWritten) {
    const SilentServer silent;
    writeTablesToPublish();
    ASSERT_EQ(shell("git -C ours checkout -q staging && tar cf fixture.tar ours"), 0) << output;
    struct Case {
        const char *key, *address, *shown, *command;
    };
    const std::string ssh = silent.url("ssh");
    const Case cases[] = {
        {"url", ssh.c_str(), ssh.c_str(), "remote set-url 'origin' ADDRESS"},
        {"url", "designer@127.0.0.1:tables.git", "designer@127.0.0.1:tables.git", "remote set-url 'origin' ADDRESS"},
        {"pushurl", "ssh://designer:sesame@127.0.0.1:1/tables.git", "ssh://127.0.0.1:1/tables.git, its push address",
         "remote set-url --push 'origin' ADDRESS"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.address);
        ASSERT_EQ(shell(fmt::format("rm -rf ours && tar xf fixture.tar && git -C ours config remote.origin.{} {}",
                                    one.key, one.address)),
                  0)
            << output;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(shell(fmt::format("timeout 60 '{}' tables.json --publish d --timeout 1", tool().string())), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        const std::string ours = fs::canonical(root / "ours").string();
        EXPECT_THAT(output,
                    testing::AllOf(HasSubstr(fmt::format("the remote \"origin\" of {} is reached over ssh ({}), "
                                                         "which this tool does not publish through: give it the "
                                                         "https address of the same repository",
                                                         ours, one.shown)),
                                   HasSubstr(fmt::format("git -C '{}' {}", ours, one.command)),
                                   testing::Not(HasSubstr("no password")), testing::Not(HasSubstr("sesame"))));
        const std::string said = output;
        shell("git -C ours status --porcelain && git -C ours branch --show-current && git -C ours log --format=%s -1");
        EXPECT_EQ(output, "staging\nbase\n");
        // The command mends it, here with the folder as the address.
        std::string mend = said.substr(said.rfind("\n  git -C") + 3);
        mend = mend.substr(0, mend.find('\n'));
        mend.replace(mend.rfind("ADDRESS"), 7, "\"$PWD/remote.git\"");
        ASSERT_EQ(shell(mend), 0) << output;
        EXPECT_EQ(runTool("tables.json --publish d --message first"), 0) << output;
    }

    // An https address that git's configuration rewrites to ssh would be rewritten again if given anew: the setting
    // is said instead, with the command that shows it.
    const std::string base = ssh.substr(0, ssh.rfind('/') + 1);
    ASSERT_EQ(shell(fmt::format("rm -rf ours && tar xf fixture.tar && git -C ours remote set-url origin "
                                "https://tables.example/tables.git && git -C ours config url.{}.insteadOf "
                                "https://tables.example/",
                                base)),
              0)
        << output;
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr(fmt::format("is reached over ssh ({}tables.git), which this tool does "
                                                             "not publish through: git's configuration rewrites its "
                                                             "address https://tables.example/tables.git so",
                                                             base)),
                                       testing::Not(HasSubstr("ADDRESS"))));
    const size_t shows = output.find("(\"git -C "), shown = output.find("\" shows them");
    ASSERT_NE(shown, std::string::npos) << output;
    const std::string listing = output.substr(shows + 2, shown - shows - 2);
    ASSERT_EQ(shell("cd / && " + listing), 0) << output;
    EXPECT_THAT(output, HasSubstr(fmt::format("url.{}.insteadof https://tables.example/", base)));
}

TEST_F(Publishing, AKillAtAnyStageLosesNothingAndTheNextPublishPushesIt) {
    const fs::path shim = tool().replace_filename("libkill_at_write.so");
    theyPush("a");
    writeTablesToPublish();
    ASSERT_EQ(shell("tar cf fixture.tar ours remote.git"), 0);
    struct Case {
        /// Renames and links onto files, in the order of a publish: the table converted and copied, the checkout's
        /// index, the commit's branch and index, the fetch's remote branch and FETCH_HEAD, the merge's MERGE_MSG and
        /// index.
        const char* stop;
        /// The last commit after the kill.
        const char* last;
        /// What the next publish says is in the way, if anything.
        const char* inTheWay = nullptr;
        /// Done before it, as git's own advice would have it.
        const char* meanwhile = "true";
        /// Whether the working copy has pulled the remote's commit before the publish, which then merges nothing.
        bool pulledBefore = false;
    };
    constexpr const char* Lock = "is there: another git is at work in that repository, or one that was killed left";
    constexpr const char* CutShort = "was begun and cut short (the git that made it was killed, and left its lock";
    const Case cases[] = {
        // A table's draft among the converted ones, and in the working copy.
        {"before 1 /client/version.json", "base"},
        {"before 2 /client/version.json", "base"},
        {"before 1 /refs/heads/dev", "base", Lock},
        {"before 2 /.git/index", "first", Lock},
        // Committed and the index not written yet: the next publish, which has nothing to commit or merge, writes it.
        {"after 1 /refs/heads/dev", "first", nullptr, "true", true},
        {"before 1 /refs/remotes/origin/dev", "first", Lock},
        {"after 1 /FETCH_HEAD", "first"},
        {"after 1 /MERGE_MSG", "first", CutShort},
        // Git links the lock to its name, and then removes the lock.
        {"after 1 /MERGE_MSG", "first", "/.git/MERGE_MSG.lock), so what it wrote is not the merge",
         "rm ours/.git/index.lock"},
        // Every lock in one round of commands.
        {"after 1 /MERGE_MSG.lock opening", "first", "left its locks "},
        {"after 1 /MERGE_HEAD.lock opening", "first", "/.git/MERGE_HEAD.lock are there"},
        {"before 3 /.git/index", "first", CutShort},
        {"after 3 /.git/index", "first", "is made but not committed"},
        {"before 2 /refs/heads/dev", "first",
         "is made but not committed, and no file holds a conflict (the git that was committing it was killed, and "
         "left"},
    };
    const std::string publish = "tables.json --publish d --message first";
    for (const Case& one : cases) {
        SCOPED_TRACE(one.stop);
        ASSERT_EQ(shell(fmt::format("rm -rf ours remote.git && tar xf fixture.tar && {}",
                                    one.pulledBefore ? "git -C ours pull -q" : "true")),
                  0)
            << output;
        EXPECT_EQ(runTool(publish, fmt::format("LD_PRELOAD='{}' ZORVEK_KILL_AT='{}'", shim.string(), one.stop)),
                  128 + SIGKILL)
            << output;
        // Committed, or staged as it was.
        shell("git -C ours log --format=%s -1");
        EXPECT_EQ(output, one.last + std::string("\n"));
        if (one.last == std::string_view("base")) {
            shell("git -C ours diff --cached --name-only");
            EXPECT_EQ(output, "");
        }
        ASSERT_EQ(shell(one.meanwhile), 0) << output;
        if (one.inTheWay) {
            EXPECT_EQ(runTool(publish), 1);
            EXPECT_THAT(output, HasSubstr(one.inTheWay));
            const std::vector<std::string> commands = suggestedCommands(output);
            ASSERT_FALSE(commands.empty()) << output;
            EXPECT_EQ(shell(fmt::format("cd / && {}", fmt::join(commands, " && "))), 0) << output;
        }
        EXPECT_EQ(runTool(publish), 0) << output;
        // The index as the commit has it, and the working copy too.
        shell("git -C ours status --porcelain");
        EXPECT_EQ(output, "");
        shell("git -C remote.git ls-tree -r --name-only dev && git -C remote.git log --format=%s dev | sort -u");
        EXPECT_EQ(output,
                  fmt::format("a\nclient/version.json\nold\n{}base\nfirst\ntheirs\n",
                              one.pulledBefore ? "" : "Merge remote-tracking branch 'refs/remotes/origin/dev'\n"));
        // Nothing that the cut-short merge wrote of theirs is published as a change of ours.
        shell("git -C remote.git log --no-merges --author=ours --format= --name-only dev | sort -u");
        EXPECT_EQ(output, "client/version.json\n");
    }
}

namespace {

/// Ours on staging and dev ahead of it: on dev "old" is changed, "gone" removed, and three files added; "notes" and
/// "old" are alike on both. The designer has changed "notes" and made "mine".
constexpr const char* DevAheadOfStaging = R"(set -e
    cd theirs && echo gone >gone && echo notes >notes && git add . && git commit -qm more
    git push -q origin HEAD:dev HEAD:staging
    echo changed >old && git rm -q gone && mkdir sub && echo one >one && echo two >two && echo three >sub/three
    git add . && git commit -qm devfiles && git push -q origin HEAD:dev
    cd ../ours && git fetch -q && git checkout -q staging && git merge -q --ff-only origin/staging
    git branch -q -f dev origin/dev && echo mine >mine && echo edited >>notes)";

}  // namespace

TEST_F(Publishing, AKillInACheckoutLeavesNoFileForTheNextCommit) {
    const fs::path shim = tool().replace_filename("libkill_at_write.so");
    writeTablesToPublish();
    ASSERT_EQ(shell(DevAheadOfStaging), 0) << output;
    struct Case {
        /// A write of the checkout: each file, the index, then HEAD or the branch; none for no kill.
        const char* stop;
        /// The files that the next run names, in their order.
        const char* left;
        const char* locks = "";
        const char* setUp = "true";
    };
    constexpr const char* All = "gone, old, one, sub/three, two";
    const auto killAndMend = [&](const Case& one, const std::string& killed, const std::string& next) {
        SCOPED_TRACE(fmt::format("{} in {}", one.stop, killed));
        ASSERT_EQ(shell(fmt::format("rm -rf ours remote.git && tar xf fixture.tar && {}", one.setUp)), 0) << output;
        // Where nothing kills it, the same run names the files.
        const bool kills = *one.stop;
        EXPECT_EQ(
            runTool(killed, kills ? fmt::format("LD_PRELOAD='{}' ZORVEK_KILL_AT='{}'", shim.string(), one.stop) : ""),
            kills ? 128 + SIGKILL : 1)
            << output;
        if (*one.left) {
            if (kills) EXPECT_EQ(runTool(next), 1);
            EXPECT_THAT(output, testing::AllOf(
                                    HasSubstr(fmt::format(
                                        "as HEAD does not have {} ({}): committed now",
                                        std::string_view(one.left).find(',') == std::string_view::npos ? "it" : "them",
                                        one.left)),
                                    HasSubstr(one.locks), testing::Not(HasSubstr("Published"))));
            const std::vector<std::string> commands = suggestedCommands(output);
            ASSERT_FALSE(commands.empty()) << output;
            EXPECT_EQ(shell(fmt::format("cd / && {}", fmt::join(commands, " && "))), 0) << output;
        }
        EXPECT_EQ(runTool(next), 0) << output;
        EXPECT_THAT(output, PublishedOrUpToDate);
    };

    // A switch to dev, and a publish to staging after it.
    ASSERT_EQ(shell("tar cf fixture.tar ours remote.git"), 0);
    const Case switches[] = {
        {"before 1 /ours/old opening", "gone"},
        {"after 1 /ours/old opening", "gone, old"},
        {"after 1 /ours/one opening", "gone, old, one"},
        {"after 1 /ours/sub/three opening", "gone, old, one, sub/three"},
        {"after 1 /ours/two opening", All},
        {"after 1 /.git/index.lock opening", All, "rm -f '"},
        {"after 1 /.git/index", All},
        {"after 1 /.git/HEAD.lock opening", All, "/.git/HEAD.lock'"},
        {"after 1 /.git/HEAD", ""},
        // A lock that a killed git left stops the switch once it has written the files.
        {"", All, "rm -f '", "touch ours/.git/index.lock"},
    };
    for (const Case& one : switches) {
        killAndMend(one, "tables.json --publish d --message first", "tables.json --publish r --message first");
        // Only the tables and the designer's own changes, which stay as they were.
        shell(
            "git -C remote.git show --format= --name-only staging && git -C remote.git show staging:old staging:notes");
        EXPECT_EQ(output, "client/version.json\nmine\nnotes\nbase\nnotes\nedited\n");
    }

    // A pull's fast-forward of dev to the colleague's commit, our tables published before and unchanged.
    ASSERT_EQ(shell("rm -rf ours remote.git && tar xf fixture.tar && cd ours && rm mine && git checkout -q notes && "
                    "git checkout -q dev && git reset -q --hard origin/staging && "
                    "git -C ../remote.git update-ref refs/heads/dev refs/heads/staging && git fetch -q"),
              0)
        << output;
    ASSERT_EQ(runTool("tables.json --publish d --message first"), 0) << output;
    ASSERT_EQ(shell("git -C theirs fetch -q && git -C theirs rebase -q --onto origin/dev HEAD~ && "
                    "git -C theirs push -q origin HEAD:dev && "
                    "tar cf fixture.tar ours remote.git"),
              0)
        << output;
    const Case pulls[] = {
        {"before 1 /ours/old opening", "gone"},
        {"after 1 /ours/old opening", "gone, old"},
        {"after 1 /ours/sub/three opening", "gone, old, one, sub/three"},
        // The first is the switch to the branch checked out already, the second the staging of nothing changed.
        {"after 3 /.git/index", All},
        {"after 1 /refs/heads/dev.lock opening", All, "/.git/refs/heads/dev.lock'"},
        {"after 1 /refs/heads/dev", ""},
    };
    for (const Case& one : pulls) {
        killAndMend(one, "tables.json --publish d", "tables.json --publish d");
        // The colleague's commit as it is, and nothing of it in ours.
        shell(
            "git -C remote.git log --format=%an:%s dev && git -C ours status --porcelain && "
            "git -C ours rev-parse HEAD >ours.txt && git -C remote.git rev-parse dev | cmp - ours.txt");
        EXPECT_EQ(output, "theirs:devfiles\nours:first\ntheirs:more\ntheirs:base\n");
    }
}

TEST_F(Publishing, ASwitchRefusedForAChangeLeavesTheFilesToTheDesigner) {
    writeTablesToPublish();
    ASSERT_EQ(shell(DevAheadOfStaging), 0) << output;
    // A change that the switch would overwrite; once it is dropped, an edit to a file that the switch would remove.
    shell("echo mine >>ours/old");
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, HasSubstr("stand in the way"));
    shell("git -C ours checkout -q old && echo edited >>ours/gone");
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("stand in the way"), testing::Not(HasSubstr("cut short"))));
    EXPECT_EQ(read("ours/gone"), "gone\nedited\n");
}

TEST_F(Publishing, AFileEditedAfterACutShortSwitchIsLeftToTheDesigner) {
    const fs::path shim = tool().replace_filename("libkill_at_write.so");
    writeTablesToPublish();
    ASSERT_EQ(shell(DevAheadOfStaging), 0) << output;
    ASSERT_EQ(shell("tar cf fixture.tar ours remote.git theirs"), 0);
    // Killed once it has written every file; then the designer adds a line to one that it wrote whole.
    EXPECT_EQ(runTool("tables.json --publish d",
                      fmt::format("LD_PRELOAD='{}' ZORVEK_KILL_AT='after 1 /ours/two opening'", shim.string())),
              128 + SIGKILL);
    shell("echo mine >>ours/old");
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("(gone, one, sub/three, two)"),
                                       HasSubstr("The commands leave a file (old) alone, which was changed since")));
    const std::vector<std::string> commands = suggestedCommands(output);
    ASSERT_FALSE(commands.empty()) << output;
    EXPECT_EQ(shell(fmt::format("cd / && {}", fmt::join(commands, " && "))), 0) << output;
    EXPECT_EQ(read("ours/old"), "changed\nmine\n");
    // Until the designer commits it or puts it back.
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, HasSubstr("left a file (old) that was changed since"));
    shell("git -C ours checkout -q HEAD -- old");
    EXPECT_EQ(runTool("tables.json --publish d"), 0) << output;

    // Killed once the index holds the new files too; the designer writes into one of them, and then, after the
    // commands, removes it, as HEAD has none: the next publish switches at once.
    ASSERT_EQ(shell(fmt::format("rm -rf ours remote.git theirs && tar xf fixture.tar")), 0) << output;
    EXPECT_EQ(runTool("tables.json --publish d",
                      fmt::format("LD_PRELOAD='{}' ZORVEK_KILL_AT='after 1 /.git/HEAD.lock opening'", shim.string())),
              128 + SIGKILL);
    shell("echo mine >>ours/one");
    EXPECT_EQ(runTool("tables.json --publish d"), 1);
    EXPECT_THAT(output, HasSubstr("The commands leave a file (one) alone, which was changed since"));
    const std::vector<std::string> again = suggestedCommands(output);
    ASSERT_FALSE(again.empty()) << output;
    EXPECT_EQ(shell(fmt::format("cd / && {}", fmt::join(again, " && "))), 0) << output;
    EXPECT_EQ(read("ours/one"), "one\nmine\n");
    shell("rm ours/one");
    EXPECT_EQ(runTool("tables.json --publish d"), 0) << output;
}

TEST_F(Publishing, AFullDiskIsSaidForWhatItIsAndLosesNothing) {
    // A small disk of its own for the working copy.
    ASSERT_EQ(shell("mkdir disk"), 0);
    if (shell("mount -t tmpfs -o size=2m tmpfs disk") != 0)
        GTEST_SKIP() << "a small disk could not be mounted here (that needs root): " << output;
    const struct Unmount {
        fs::path at;
        ~Unmount() { std::system(fmt::format("umount -l '{}'", at.string()).c_str()); }
    } unmount{root / "disk"};
    ASSERT_EQ(shell("git clone -q remote.git disk/ours && git -C disk/ours config user.name ours && "
                    "git -C disk/ours config user.email ours@example.org && "
                    "git -C disk/ours branch -q staging origin/staging"),
              0)
        << output;
    writeWorkbook("data.xlsx", R"({"version": [["build:7"]]})");
    write("tables.json", R"({"gitrepo": "disk/ours"})");
    shell("dd if=/dev/zero of=disk/filler bs=4k");
    EXPECT_EQ(runTool("tables.json --publish r --message first"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("no space is left on the disk"), HasSubstr("make room there"),
                                       testing::Not(HasSubstr("not committed")), testing::Not(HasSubstr("stash"))));
    shell("rm disk/filler");
    EXPECT_EQ(runTool("tables.json --publish r --message first"), 0) << output;
    shell("git -C remote.git log --format=%s staging && git -C disk/ours status --porcelain");
    EXPECT_EQ(output, "first\nbase\n");

    // Filled but for room for the switch's index, not for the table that the copy writes, of 300 KB.
    std::vector<std::string> pairs;
    for (int pair = 0; pair < 10; ++pair) pairs.push_back(fmt::format("\"k{}:{}\"", pair, std::string(30000, 'x')));
    writeWorkbook("data.xlsx", fmt::format(R"({{"version": [[{}]]}})", fmt::join(pairs, ",")));
    shell("dd if=/dev/zero of=disk/filler bs=1k count=$(( $(df --output=avail -k disk | tail -1) - 100 ))");
    EXPECT_EQ(runTool("tables.json --publish r --message copied"), 1);
    EXPECT_THAT(output, HasSubstr(fmt::format("no space is left on the disk to write {}: make room there",
                                              (fs::path("disk/ours") / "client/version.json").string())));
    shell("rm disk/filler && git -C disk/ours status --porcelain");
    EXPECT_EQ(output, "");
    writeWorkbook("data.xlsx", R"({"version": [["build:9"]]})");
    EXPECT_EQ(runTool("tables.json --publish r --message copied"), 0) << output;

    // Filled while the merge writes a colleague's file: what it wrote is put back, not published as a change of ours.
    ASSERT_EQ(shell("cd theirs && git fetch -q && git checkout -q -B staging origin/staging && "
                    "head -c 100000 /dev/urandom | base64 >big && git add big && git commit -qm big && "
                    "git push -q origin HEAD:staging"),
              0)
        << output;
    writeWorkbook("data.xlsx", R"({"version": [["build:8"]]})");
    shell("dd if=/dev/zero of=disk/filler bs=1k count=$(( $(df --output=avail -k disk | tail -1) - 200 ))");
    EXPECT_EQ(runTool("tables.json --publish r --message second"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("no space is left on the disk"), HasSubstr("big"),
                                       HasSubstr("The commit \"second\" waits")));
    shell("git -C disk/ours status --porcelain");
    EXPECT_EQ(output, "");
    shell("rm disk/filler");
    EXPECT_EQ(runTool("tables.json --publish r --message third"), 0) << output;
    shell(
        "git -C remote.git rev-parse staging:big && git -C theirs rev-parse HEAD:big && "
        "git -C remote.git show staging:client/version.json");
    const std::vector<std::string> lines = engine::split(output, '\n');
    ASSERT_EQ(lines.size(), 3u) << output;
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[2], R"({"build":"8"})");
}

TEST_F(Publishing, TheSwitchLeavesABranchThatAnotherWorkingCopyHasCheckedOutAndWritesNothing) {
    ASSERT_EQ(shell(DevCheckedOutInALinkedCopy), 0) << output;
    EXPECT_FALSE(Funcs::Git::CheckOut(Repository(root / "ours"), "d"));
    shell("git -C ours status --porcelain && git -C ours branch --show-current && ls ours");
    EXPECT_EQ(output, "staging\nold\n");
}

TEST(PublishingAccount, GoesOnlyToTheRemotesSchemeHostAndPort) {
    constexpr const char* Remote = "https://me@git.example.org/tables.git";
    for (const char* same : {"https://GIT.example.org:443/other", "HTTPS://other@git.example.org/"})
        EXPECT_TRUE(Funcs::Git::mayAskForAccount(Remote, same)) << same;
    for (const char* other : {"https://git.example.org.evil.test/", "https://git.example.org@evil.test/",
                              "https://evil.test/@git.example.org", "", "https://git.example.org:8443/tables.git",
                              "http://git.example.org/tables.git", "git@git.example.org:tables.git"})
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

TEST_F(Publishing, TheCommandsAfterACutShortMergeKeepAFileEditedSince) {
    const fs::path shim = tool().replace_filename("libkill_at_write.so");
    theyPush("a");
    writeTablesToPublish();
    ASSERT_EQ(shell("tar cf fixture.tar ours remote.git"), 0);
    // Before the merge writes a file, and once it has written the colleague's "a".
    for (const char* stop : {"after 1 /MERGE_MSG", "after 1 /ours/a opening"}) {
        SCOPED_TRACE(stop);
        ASSERT_EQ(shell("rm -rf ours remote.git && tar xf fixture.tar"), 0) << output;
        EXPECT_EQ(runTool("tables.json --publish d --message first",
                          fmt::format("LD_PRELOAD='{}' ZORVEK_KILL_AT='{}'", shim.string(), stop)),
                  128 + SIGKILL);
        // The designer edits a file that the merge does not touch, and writes into the one that it writes.
        shell("echo mine >>ours/old && echo mine >>ours/a");
        EXPECT_EQ(runTool("tables.json --publish d"), 1);
        EXPECT_THAT(output, HasSubstr("The commands leave a file (a) alone, which was changed since"));
        const std::vector<std::string> commands = suggestedCommands(output);
        ASSERT_FALSE(commands.empty()) << output;
        EXPECT_EQ(shell(fmt::format("cd / && {}", fmt::join(commands, " && "))), 0) << output;
        EXPECT_EQ(read("ours/old"), "base\nmine\n");
        EXPECT_THAT(read("ours/a"), testing::EndsWith("mine\n"));
        EXPECT_FALSE(fs::exists(root / "ours/.git/index.lock"));
        // Until the designer commits it or puts it back.
        EXPECT_EQ(runTool("tables.json --publish d"), 1);
        EXPECT_THAT(output, HasSubstr("left a file (a) that was changed since"));
        shell("rm ours/a");
        EXPECT_EQ(runTool("tables.json --publish d"), 0) << output;
        shell("git -C remote.git show dev:old dev:a");
        EXPECT_EQ(output, "base\nmine\ntheirs\n");
    }
}

TEST_F(Publishing, AFileOfTheDesignersBesideATableIsKeptAndNotPushedAsRemoved) {
    writeTablesToPublish();
    ASSERT_EQ(shell("cd theirs && mkdir client && echo kept >client/version.json.backup && git add . && "
                    "git commit -qm backup && git push -q origin HEAD:dev && cd ../ours && git pull -q"),
              0)
        << output;
    EXPECT_EQ(runTool("tables.json --publish d"), 0) << output;
    shell("git -C remote.git show dev:client/version.json.backup && ls ours/client");
    EXPECT_EQ(output, "kept\nversion.json\nversion.json.backup\n");
}

TEST_F(Publishing, AShallowCloneIsPulledIntoAndPushedFromAsGitDoes) {
    ASSERT_EQ(shell("mkdir scratch && cd theirs && for n in 1 2 3; do echo $n >>old && git commit -qam c$n; done && "
                    "git push -q origin HEAD:dev && cd .. && git clone -q --bare remote.git tables.git && "
                    "git -C tables.git config http.receivepack true"),
              0)
        << output;
    const StubServer overHttp(gitOverHttp(root, root / "scratch"));
    writeTablesToPublish();
    // Pushed by git itself to a folder, and by the library over http.
    for (const std::string& address : {"file://" + (root / "remote.git").string(), overHttp.url("/tables.git")}) {
        SCOPED_TRACE(address);
        const std::string remote = address.starts_with("file:") ? "remote.git" : "tables.git";
        ASSERT_EQ(shell(fmt::format("rm -rf ours && {} git clone -q --depth 1 {} ours && git -C ours config "
                                    "user.name ours && git -C ours config user.email ours@example.org && cd theirs && "
                                    "echo 4 >>old && git commit -qam c4 && git push -q ../{} HEAD:dev",
                                    WithoutGitsHttpVariables, address, remote)),
                  0)
            << output;
        EXPECT_EQ(runTool("tables.json --publish d --message first", WithoutGitsHttpVariables), 0) << output;
        EXPECT_EQ(runTool("tables.json --publish d --message second", WithoutGitsHttpVariables), 0) << output;
        shell(
            fmt::format("git -C {0} log --format=%s -3 dev | sort && git -C {0} fsck --no-progress && "
                        "git -C ours fsck --no-progress && git -C ours rev-parse --is-shallow-repository",
                        remote));
        EXPECT_EQ(output, "Merge remote-tracking branch 'refs/remotes/origin/dev'\nc4\nfirst\ntrue\n");
    }
}

TEST_F(Publishing, AShallowCloneReadsNoObjectWhoseBytesAreNotItsId) {
    // The designer's change of a file that the remote changes too, whose object is then damaged on disk: the merge
    // reads it, as in a full clone, where libgit2 checks each object against its id.
    write("damage.py", R"py(import sys, zlib
text = b"damaged\n"
open(sys.argv[1], "wb").write(zlib.compress(b"blob %d\0" % len(text) + text))
)py");
    writeTablesToPublish();
    for (const char* depth : {"--depth 1", "--no-local"}) {
        SCOPED_TRACE(depth);
        ASSERT_EQ(shell(fmt::format("rm -rf ours && git clone -q {} file://$PWD/remote.git ours && cd ours && "
                                    "git config user.name ours && git config user.email ours@example.org && "
                                    "echo mine >old && git commit -qam mine && mkdir ../packs && "
                                    "mv .git/objects/pack/* ../packs && cat ../packs/*.pack | git unpack-objects -q && "
                                    "rm -r ../packs && id=$(git rev-parse HEAD:old) && "
                                    "chmod u+w .git/objects/$(echo $id | cut -c1-2)/$(echo $id | cut -c3-) && "
                                    "/usr/bin/python3 ../damage.py .git/objects/$(echo $id | cut -c1-2)/$(echo $id | "
                                    "cut -c3-) && cd ../theirs && echo theirs >>old && git commit -qam theirs && "
                                    "git push -q origin HEAD:dev && echo $id",
                                    depth)),
                  0)
            << output;
        const std::string damaged(engine::trim(output));
        EXPECT_EQ(runTool("tables.json --publish d --message first"), 1);
        EXPECT_THAT(output, HasSubstr("object hash mismatch - expected " + damaged));
        shell("git -C ours log --format=%s -1 && git -C remote.git log --format=%s -1 dev");
        EXPECT_EQ(output, "first\ntheirs\n");
    }
}

TEST_F(Publishing, AServerOrProxyThatAnswersWithAFaultIsNamedWithTheRemote) {
    ASSERT_EQ(shell("mkdir scratch && git clone -q --bare remote.git tables.git && "
                    "git -C tables.git config http.receivepack true"),
              0)
        << output;
    const StubServer failing([](StubServer::Peer& peer, const std::string&) { peer.answer(502, ""); });
    const StubServer failingThePush(
        gitOverHttpBut(root, "git-receive-pack", [](StubServer::Peer& peer) { peer.answer(503, ""); }));
    struct Case {
        std::string remote, environment, said;
    };
    const Case cases[] = {
        {failing.url("/tables.git"), "",
         fmt::format("the server at {} answered 502 (bad gateway) to the pull, a fault on that side",
                     failing.url("/tables.git"))},
        {failingThePush.url("/tables.git"), "",
         fmt::format("the server at {} answered 503 (service unavailable) to the push",
                     failingThePush.url("/tables.git"))},
        // Through a proxy, either may have answered.
        {"http://tables.studio.invalid:1/tables.git", "http_proxy=" + failing.url(""),
         fmt::format(
             "the remote http://tables.studio.invalid:1/tables.git, or the proxy {} that http_proxy names on its "
             "way, answered 502 (bad gateway) to the pull",
             failing.url(""))},
    };
    writeTablesToPublish();
    ASSERT_EQ(shell("tar cf fixture.tar ours"), 0);
    for (const Case& one : cases) {
        SCOPED_TRACE(one.remote);
        ASSERT_EQ(shell("rm -rf ours && tar xf fixture.tar && git -C ours remote set-url origin " + one.remote), 0);
        EXPECT_EQ(runTool("tables.json --publish d --message first",
                          fmt::format("{} {}", WithoutGitsHttpVariables, one.environment)),
                  1);
        EXPECT_THAT(output,
                    testing::AllOf(HasSubstr(one.said), HasSubstr("The commit \"first\" waits on dev in ours")));
    }
}

TEST_F(Publishing, AServerThatAnswersAPushBeforeTakingItIsNamedWithTheRemote) {
    ASSERT_EQ(shell("mkdir scratch && git clone -q --bare remote.git tables.git && "
                    "git -C tables.git config http.receivepack true"),
              0)
        << output;
    // Answered, and closed, before the body of the push is read.
    std::string answer;
    const StubServer early([&](StubServer::Peer& peer, const std::string& head) {
        if (head.starts_with("POST") && head.find("git-receive-pack") != std::string::npos)
            return (void)peer.write(answer);
        gitOverHttp(root, root / "scratch")(peer, head);
    });
    struct Case {
        std::string answer, said;
    };
    const std::string shown = early.url("/tables.git");
    const Case cases[] = {
        {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/moved.git/git-receive-pack\r\nContent-Length: 0\r\n\r\n",
         // Said so before the server took the push, or as any redirect where it had all of it already.
         "http://127.0.0.1:1/moved.git"},
        {"HTTP/1.1 413 Too Large\r\nContent-Length: 0\r\n\r\n", "answered 413 to the push"},
        // Said as cut short before the server took it, or, where it had all of it already, before it answered.
        {"", fmt::format("the remote {} closed the connection before it had", shown)},
    };
    // A table large enough that the push is still being sent when the server closes.
    std::string random;
    for (unsigned n = 0; n < 300000; ++n) random += fmt::format("{:08x}", (n * 2654435761u) ^ (n >> 3) * 40503u);
    writeWorkbook("data.xlsx", fmt::format(R"({{"version": [["build:{}"]]}})", random));
    write("tables.json", R"({"gitrepo": "ours"})");
    ASSERT_EQ(shell("git -C ours remote set-url origin " + shown + " && tar cf fixture.tar ours"), 0);
    for (const Case& one : cases) {
        SCOPED_TRACE(one.answer);
        answer = one.answer;
        ASSERT_EQ(shell("rm -rf ours && tar xf fixture.tar"), 0);
        EXPECT_EQ(runTool("tables.json --publish d --message first --timeout 5", WithoutGitsHttpVariables), 1);
        EXPECT_THAT(output, testing::AllOf(HasSubstr(one.said), HasSubstr(shown), HasSubstr(" push"),
                                           testing::Not(HasSubstr("Broken pipe")),
                                           HasSubstr("The commit \"first\" waits on dev in ours")));
    }
}

TEST_F(Publishing, AnExpiredCertificateIsSaidExpiredNotUntrusted) {
    // An authority of the studio's own, trusted through git's configuration, whose certificate expired in 2020.
    write("ca.cnf",
          "[ca]\ndefault_ca=d\n[d]\ndir=.\ndatabase=index.txt\nserial=serial\nnew_certs_dir=.\n"
          "default_md=sha256\npolicy=p\ncopy_extensions=copy\n[p]\ncommonName=supplied\n");
    write("tls.py", TlsServer);
    ASSERT_EQ(shell("touch index.txt && echo 01 >serial && openssl req -newkey rsa:2048 -nodes -keyout key.pem -out "
                    "req.csr -subj /CN=localhost -addext subjectAltName=DNS:localhost 2>/dev/null && openssl ca "
                    "-batch -config ca.cnf -selfsign -keyfile key.pem -in req.csr -out expired.pem -startdate "
                    "20200101000000Z -enddate 20200102000000Z 2>/dev/null && (/usr/bin/python3 tls.py expired.pem "
                    "key.pem >port 2>tls.log &) "
                    "&& for i in $(seq 50); do [ -s port ] && break; sleep 0.1; done && cat port"),
              0)
        << output;
    const std::string address = fmt::format("https://localhost:{}/tables.git", engine::trim(output));
    writeTablesToPublish();
    shell("git -C ours remote set-url origin " + address + " && git -C ours config http.sslCAInfo ../expired.pem");
    EXPECT_EQ(runTool("tables.json --publish d --message first", WithoutGitsHttpVariables), 1);
    EXPECT_THAT(output,
                testing::AllOf(HasSubstr(fmt::format("the remote {} showed a certificate that has expired", address)),
                               HasSubstr("whoever keeps the server must renew its certificate"),
                               testing::Not(HasSubstr("trust that authority")),
                               HasSubstr("The commit \"first\" waits on dev in ours")));
}

/// The remote of "ours", over http, takes a push's request and answers nothing: "pushing" is written once it waits.
std::unique_ptr<StubServer> publishToARemoteSilentOnThePush(Publishing& test) {
    EXPECT_EQ(test.shell("mkdir scratch && git clone -q --bare remote.git tables.git && "
                         "git -C tables.git config http.receivepack true"),
              0)
        << test.output;
    auto silent =
        std::make_unique<StubServer>(gitOverHttpBut(test.root, "git-receive-pack", [&test](StubServer::Peer& peer) {
            test.write("pushing", "yes");
            peer.waitUntilGone();
        }));
    test.writeTablesToPublish();
    test.shell("git -C ours remote set-url origin " + silent->url("/tables.git"));
    return silent;
}

TEST_F(Publishing, ACtrlCThatAScriptIgnoresForItStopsNothing) {
    const auto silentOnThePush = publishToARemoteSilentOnThePush(*this);
    // A script starts a command of its background with Ctrl-C's signal ignored: the tool goes on, and ends at SIGTERM.
    ASSERT_EQ(shell(fmt::format("{} '{}' tables.json --publish d --message first --timeout 60 >said 2>&1 & "
                                "for i in $(seq 200); do [ -s pushing ] && break; sleep 0.05; done; sleep 0.3; "
                                "kill -INT $!; sleep 1; kill -0 $! && echo going; kill -TERM $!; wait $!; echo $?",
                                WithoutGitsHttpVariables, tool().string())),
              0)
        << output;
    EXPECT_EQ(output, "going\n143\n");
    EXPECT_THAT(read("said"), HasSubstr("was stopped by a signal to end"));
}

TEST_F(Publishing, CtrlCDuringASilentPushIsAnsweredAtOnce) {
    const auto silentOnThePush = publishToARemoteSilentOnThePush(*this);
    // In the background of a script, with Ctrl-C's signal as a terminal gives it; stopped once the push waits.
    ASSERT_EQ(shell(fmt::format("{} env --default-signal=INT '{}' tables.json --publish d --message first --timeout 60 "
                                ">said 2>&1 & "
                                "for i in $(seq 200); do [ -s pushing ] && break; sleep 0.05; done; sleep 0.3; "
                                "begun=$(date +%s%N); kill -INT $!; wait $!; "
                                "echo $? $(( ($(date +%s%N) - begun) / 1000000 ))",
                                WithoutGitsHttpVariables, tool().string())),
              0)
        << output;
    const std::vector<std::string> answer = engine::split(engine::trim(output), ' ');
    ASSERT_EQ(answer.size(), 2u) << output;
    EXPECT_EQ(answer[0], "130");
    // It ends in under a second, well before the minute that the push would wait: the bound leaves room for a machine
    // that runs many tests at once, and for a sanitized program, which checks its memory as it ends.
    EXPECT_LT(std::stoi(answer[1]), support::underSanitizers ? 5000 : 3000);
    EXPECT_THAT(read("said"), testing::AllOf(HasSubstr(fmt::format("the push with the remote {} was stopped by Ctrl-C",
                                                                   silentOnThePush->url("/tables.git"))),
                                             HasSubstr("The commit \"first\" waits on dev in ours")));
    shell("git -C ours log --format=%s -1 && git -C tables.git log --format=%s -1 dev");
    EXPECT_EQ(output, "first\nbase\n");
}

TEST_F(Publishing, AStudiosProxyIsPublishedThroughWhereGitReachesTheRemoteThroughIt) {
    ASSERT_EQ(shell("mkdir scratch && git clone -q --bare remote.git tables.git && "
                    "git -C tables.git config http.receivepack true"),
              0)
        << output;
    const StubServer plain(gitOverHttp(root, root / "scratch"));
    const StubServer overTls(gitOverHttp(root, root / "scratch"), root / "server.pem");
    // tinyproxy, as a studio runs it, with an account; it writes each request that it serves to its log.
    ASSERT_EQ(shell("port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind((\"127.0.0.1\", 0)); "
                    "print(s.getsockname()[1])') && printf 'Port %s\\nListen 127.0.0.1\\nTimeout 30\\n"
                    "BasicAuth designer s3cr3t\\nLogLevel Connect\\nLogFile \"%s/proxy.log\"\\n' $port \"$PWD\" "
                    ">proxy.conf && (timeout 120 tinyproxy -d -c proxy.conf >/dev/null 2>&1 &) && "
                    "for i in $(seq 50); do (echo >/dev/tcp/127.0.0.1/$port) 2>/dev/null && break; sleep 0.1; done "
                    "&& echo $port"),
              0)
        << output;
    const std::string port(engine::trim(output));
    writeTablesToPublish();
    ASSERT_EQ(shell("git -C ours config http.sslCAInfo ../server.pem && tar cf fixture.tar ours tables.git"), 0);
    struct Case {
        std::string remote, proxy, refusal;
    };
    const std::string proxy = "http://designer:s3cr3t@127.0.0.1:" + port;
    const Case cases[] = {
        {plain.url("/tables.git"), proxy},
        {overTls.url("/tables.git", "https://localhost"), proxy},
        // tinyproxy refuses a wrong account over plain http as a remote would, with 401, and closes.
        {plain.url("/tables.git"), "http://designer:wrong@127.0.0.1:" + port,
         "(a proxy may so refuse its account: see that it has the right one)"},
        {overTls.url("/tables.git", "https://localhost"), "127.0.0.1:" + port,
         "asked for an account, and its address in http.proxy names none"},
        {overTls.url("/tables.git", "https://localhost"), "http://designer:wrong@127.0.0.1:" + port,
         "refused the account \"designer\" that http.proxy names"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.remote + " through " + one.proxy);
        ASSERT_EQ(shell(fmt::format("rm -rf ours tables.git && tar xf fixture.tar && git -C ours remote set-url origin "
                                    "{} && git -C ours config http.proxy {}",
                                    one.remote, one.proxy)),
                  0);
        const bool gitReaches = shell(fmt::format("{} git -C ours ls-remote -q origin", WithoutGitsHttpVariables)) == 0;
        const std::string gitSaid = output;
        EXPECT_EQ(runTool("tables.json --publish d --message first --timeout 5", WithoutGitsHttpVariables),
                  gitReaches ? 0 : 1)
            << gitSaid;
        EXPECT_THAT(output, testing::AllOf(testing::Not(HasSubstr("s3cr3t")), testing::Not(HasSubstr("wrong"))));
        if (!gitReaches) EXPECT_THAT(output, HasSubstr(one.refusal));
        shell("git -C tables.git log --format=%s -1 dev");
        EXPECT_EQ(output, gitReaches ? "first\n" : "base\n");
    }
    EXPECT_THAT(read("proxy.log"), testing::AllOf(HasSubstr("CONNECT"), HasSubstr(plain.url("/tables.git"))));
}
