/*
 * Collects facts about a Linux machine from its proc and sys files, `uname` and the environment.
 * The constructor of the device record reads them once, while the memory figures are read anew at
 * each call. The device id is kept in the profile folder, so asking for it settles which profile
 * is used.
 */
#include "engine/platform/device.h"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

/// The value of the first "key: value" line of a system file.
std::string systemFact(const char* file, std::string_view key) {
    for (const auto& line : split(readFile(file).value_or(""), '\n')) {
        if (line.starts_with(key)) return std::string(trim(line.substr(line.find(':') + 1)));
    }
    return {};
}

// A line of "2048 kB" gives 2048 << 10 = 2097152 bytes; a missing file or line gives 0.
size_t systemBytes(const char* file, std::string_view key) {
    return size_t(tryParseLong(replaceAll(systemFact(file, key), "kB", "")).value_or(0)) << 10;
}

SystemLanguage desktopLanguage() {
    // The first variable that is set and not empty decides, in the order in which the C library
    // ranks them. "ja_JP.UTF-8" is cut to "ja", and "C.UTF-8" to "C", which counts as English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view locale = value;
        const auto code = locale.substr(0, locale.find_first_of("_.@"));
        if (code == "ja") return SystemLanguage::Japanese;
        if (code == "ko") return SystemLanguage::Korean;
        if (code == "zh") return SystemLanguage::Chinese;
        return code == "en" || code == "C" || code == "POSIX" ? SystemLanguage::English : SystemLanguage::Other;
    }
    return SystemLanguage::English;
}

}  // namespace

Device::Device()
    : processorType(systemFact("/proc/cpuinfo", "model name")),
      processorCount(int(std::thread::hardware_concurrency())),
      systemMemoryMegabytes(int(systemBytes("/proc/meminfo", "MemTotal") >> 20)),
      language(desktopLanguage()) {
    utsname system{};
    uname(&system);
    platform = system.sysname;
    name = system.nodename;
    operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    model = trim(readFile("/sys/class/dmi/id/product_name").value_or(system.machine));
    // On some architectures the file has no "model name" line; the machine type, such as
    // "aarch64", then stands in.
    if (processorType.empty()) processorType = system.machine;
}

Device& device() { return service<Device>(); }

const char* languageName(SystemLanguage language) {
    // The names must stay in the order of the enum, whose value is the index.
    return std::array{"English", "Japanese", "Korean", "Chinese", "Other"}.at(size_t(language));
}

std::string deviceUniqueId() {
    const auto path = profileFolder() / "device_id";
    // A blank file counts as missing, so a new id replaces it.
    if (const auto stored = readFile(path); stored && !trim(*stored).empty()) return std::string(trim(*stored));
    std::random_device entropy;
    auto id = fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
    removeDrafts(profileFolder(), {path.filename().string()});
    writeFile(path, id);
    return id;
}

size_t usedHeapBytes() {
    const auto heap = mallinfo2();
    // Large blocks are mapped on their own and are missing from the first figure, so the second
    // adds them.
    return heap.uordblks + heap.hblkhd;
}

size_t residentBytes() { return systemBytes("/proc/self/status", "VmRSS"); }

}  // namespace engine
