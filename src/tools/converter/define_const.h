#pragma once

#include <chrono>
#include <string>

namespace WorkbookToJson::help::DefineConst {

namespace FolderName {
constexpr const char *withinWorkbook = "input", *outputJson = "output", *client = "client", *serer = "server";
}

/// The keys of the configuration file.
namespace ConfigName {
constexpr const char *withinWorkbookPath = "input", *outputJsonPath = "output", *gitRepoPath = "gitrepo";
constexpr const char *gitUser = "user", *gitPw = "pw";
}  // namespace ConfigName

namespace Git {
inline std::string accessUser, accessPw;
/// How long a remote may take or send nothing before a pull or push gives up on it.
inline std::chrono::milliseconds timeout = std::chrono::seconds(30);
constexpr const char *branchDev = "dev", *branchStaging = "staging";
}  // namespace Git

}  // namespace WorkbookToJson::help::DefineConst
