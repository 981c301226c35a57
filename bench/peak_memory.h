#pragma once

#include <string_view>

/// For `zorvek-bench --peak-of bare|game`: one side of the peak memory measure, run alone in a child process so that
/// its peak is its own. Returns the exit code.
int runPeakMemoryChild(std::string_view side);
