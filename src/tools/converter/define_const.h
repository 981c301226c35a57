#pragma once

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
constexpr const char *branchDev = "dev", *branchStaging = "staging";
}  // namespace Git

}  // namespace WorkbookToJson::help::DefineConst
