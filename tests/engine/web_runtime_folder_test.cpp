#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/files.h"
#include "engine/web/runtime_folder.h"

using namespace engine;

namespace {

/// A process that has ended and been reaped.
pid_t endedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

std::string nameOf(pid_t run) { return webRuntimeFolder("", run).string(); }

/// Only the folders of killed runs go: a live run's, a link, a file, another user's and other names stay, and what
/// a link within a removed folder leads to is left alone.
TEST(WebRuntimeFolders, OnlyThoseOfEndedRunsAreRemoved) {
    const TemporaryFolder temporary;
    const auto parent = temporary.path() / "tmp", outside = temporary.path() / "outside";
    writeFile(outside / "kept", "kept");
    const pid_t killed = endedProcess(), linked = endedProcess(), file = endedProcess(), other = endedProcess();

    writeFile(parent / nameOf(killed) / "bus", "socket");
    std::filesystem::create_directory_symlink(outside, parent / nameOf(killed) / "link");
    writeFile(parent / nameOf(getpid()) / "bus", "live");
    std::filesystem::create_directory_symlink(outside, parent / nameOf(linked));
    writeFile(parent / nameOf(file), "a file");
    const std::vector<std::string> otherNames = {"zorvek-web-", "zorvek-web-1x", "zorvek-web--1",
                                                 fmt::format("zorvek-web-0{}", killed)};
    for (const std::string& name : otherNames) std::filesystem::create_directories(parent / name);
    std::filesystem::create_directories(parent / nameOf(other));
    const bool ofAnotherUser = geteuid() == 0 && chown((parent / nameOf(other)).c_str(), 65534, 65534) == 0;

    EXPECT_EQ(removeLeftWebRuntimeFolders(parent), ofAnotherUser ? 1 : 2);
    EXPECT_FALSE(std::filesystem::exists(parent / nameOf(killed)));
    EXPECT_EQ(std::filesystem::exists(parent / nameOf(other)), ofAnotherUser);
    for (const pid_t kept : {getpid(), linked, file})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(parent / nameOf(kept)))) << kept;
    EXPECT_TRUE(std::filesystem::is_symlink(parent / nameOf(linked)));
    EXPECT_EQ(readFile(outside / "kept"), "kept");
    for (const std::string& name : otherNames) EXPECT_TRUE(std::filesystem::is_directory(parent / name)) << name;
    // A folder that is not there, or that another run has just emptied, is no error.
    EXPECT_EQ(removeLeftWebRuntimeFolders(temporary.path() / "missing"), 0);
}

}  // namespace
