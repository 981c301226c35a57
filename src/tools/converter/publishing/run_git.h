#pragma once

#include <string>
#include <vector>

namespace WorkbookToJson::help {

struct Ran {
    int status = 0;
    /// Both streams, as they came.
    std::string printed;
};

/// Runs the git program without a shell, and without the variables that would point it at a repository other than
/// the one that its command line names. Throws a system error when git cannot be run.
Ran runGit(std::vector<std::string> arguments);

}  // namespace WorkbookToJson::help
