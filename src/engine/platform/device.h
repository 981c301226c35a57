#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class SystemLanguage { English, Japanese, Korean, Chinese, Other };

/// Facts about the machine, gathered once. A test may overwrite them through `device()`.
struct Device {
    Device();

    std::string platform, model, name, operatingSystem, processorType;
    int processorCount = 0;
    int systemMemoryMegabytes = 0;
    SystemLanguage language = SystemLanguage::English;
};

Device& device();
const char* languageName(SystemLanguage language);

/// 32 random hexadecimal digits, made once for each profile; it tells nothing about the machine.
std::string deviceUniqueId();

/// Bytes that the allocator has handed out.
size_t usedHeapBytes();
/// Bytes of the process that are in physical memory.
size_t residentBytes();

}  // namespace engine
