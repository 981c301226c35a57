#pragma once

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "engine/platform/files.h"

/// A scratch folder in which workbooks are written and commands are run.
struct Workshop : testing::Test {
    engine::TemporaryFolder folder;
    std::filesystem::path root = folder.path();
    std::string output;

    /// Gives the exit status and keeps what was printed in `output`.
    int shell(const std::string& command) {
        const int status = std::system(fmt::format("cd '{}' && ({}) >printed 2>&1", root.string(), command).c_str());
        output = read("printed");
        return WEXITSTATUS(status);
    }
    static std::filesystem::path tool() {
        return std::filesystem::canonical("/proc/self/exe").replace_filename("zorvek-tables");
    }
    /// Run from `folder`, in which the arguments' paths are read.
    int runTool(const std::string& arguments, const std::string& environment = {}, const std::string& folder = ".") {
        return shell(fmt::format("mkdir -p '{}' && cd '{}' && {} '{}' {}", folder, folder, environment, tool().string(),
                                 arguments));
    }
    std::string read(const std::string& name) const { return engine::readFile(root / name).value(); }
    void write(const std::string& name, const std::string& text) const { engine::writeFile(root / name, text); }
    void writeWorkbook(const std::string& name, const std::string& sheets) {
        write("sheets.json", sheets);
        const auto writer = std::filesystem::absolute("tests/tools/write_workbook.py");
        // Debian's own Python is the one that has the spreadsheet libraries.
        ASSERT_EQ(shell(fmt::format("mkdir -p input && /usr/bin/python3 '{}' 'input/{}' <sheets.json", writer.string(),
                                    name)),
                  0)
            << output;
    }
};
