#include "app/dbgex.h"

#include "app/utilities.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"

#include <map>

namespace dbgex {
namespace {

struct State {
    std::function<void(const std::string&)> delegator;
    std::map<std::string, ElapsedTime> elapsedTimeDict;
};

int64_t nowInTicks() {
    return std::chrono::duration_cast<ElapsedTime::Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class Value>
std::string line(std::string_view label, const Value& value) {
    return concat("- ", label, ": ", value, "\n");
}

}  // namespace

std::function<void(const std::string&)>& AddAppLogDelegator() { return service<State>().delegator; }

void addAppLog(const std::string& message) {
    AddAppLogDelegator() ? AddAppLogDelegator()(message) : Debug::Log(message);
}

std::string vector2str(Vec3 vector) { return vector2str(vector.xy()) + ", z:" + float2str(vector.z); }

std::string vector2str(Vec2 vector) { return "x:" + float2str(vector.x) + ", y:" + float2str(vector.y); }

std::string float2str(float value) { return fmt::format("{:.4f}", value); }

void timecheck_Start(const std::string& name) { service<State>().elapsedTimeDict[name].started = nowInTicks(); }

void timecheck_Stop(const std::string& name, std::string_view comment) {
    auto& watches = service<State>().elapsedTimeDict;
    if (!watches.contains(name)) return Debug::LogWarning("#TimeCheck# ElapsedTime: ", name, ", no registered");
    ElapsedTime& watch = watches[name];
    watch.stopped = nowInTicks();
    watch.savedTS = ElapsedTime::Ticks(watch.elapsedTime());
    Debug::LogFormat("#TimeCheck# {0} >> {1} => {2:.4f} ms", name, comment,
                     std::chrono::duration<double, std::milli>(watch.savedTS).count());
}

void checkRunningDevice() {
    const Device& machine = device();
    const Vec2 screen = service<Screen>().size;
    addAppLog(
        concat("[CheckDevice] - click to more info\n", "- ANDROID\n", line("Platform", machine.platform),
               fmt::format("- Resolution: {0} x {1} ( Ratio: {2:.3f} )", screen.x, screen.y, screen.x / screen.y)));
    addAppLog(line("Model", machine.model) + line("Name", machine.name) + line("Identifier", deviceUniqueId()) +
              line("Operating system", machine.operatingSystem) + line("Processors", machine.processorCount) +
              line("Processor type", machine.processorType) + line("Memory in MB", machine.systemMemoryMegabytes));
    addAppLog(line("Graphics driver", graphicsDriverName()));
    addAppLog(line("Data path", shareFolder().string()) + line("Persistent data path", profileFolder().string()) +
              line("System language", languageName(machine.language)) +
              line("Target frame rate", frameClock().targetFrameRate) +
              line("Temporary cache path", std::filesystem::temp_directory_path().string()));
}

void checkTexMemroyUsage() {
    const auto textures = loadedTextures();
    std::string report;
    size_t total = 0;
    for (size_t number = 1; number <= textures.size(); ++number) {
        const Texture& texture = *textures[textures.size() - number];
        if (texture.name().starts_with("d_")) continue;
        total += texture.memorySize();
        report += concat("Texture", " Size#", number, " : ", texture.name(), " / InstID: ", fmt::ptr(&texture),
                         " / Mem: ", texture.memorySize(), "B / Total: ", total / 1024, "KB \n");
    }
    Debug::Log("Tex2D Inspect: ", report);
}

}  // namespace dbgex
