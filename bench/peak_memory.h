#pragma once

#include <string>
#include <string_view>
#include <vector>

/// For `zorvek-bench --peak-of bare|game`: one side of the peak memory measure, run alone in a child process so that
/// its peak is its own. Returns the exit code.
int runPeakMemoryChild(std::string_view side);

/// A program run to its end in a child process, its standard output discarded.
struct ChildRun {
    double seconds = 0;
    /// Its peak resident memory.
    double peakMiB = 0;
};

/// Throws when the program cannot start or fails.
ChildRun runChild(const std::vector<std::string>& arguments);
