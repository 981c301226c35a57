/*
 * Keeps the settings as a flat map of texts in a shared service. `loadSettings` fills it from a
 * JSON file through `setSetting`, and `setting` looks keys up in it, so a file loaded later
 * replaces values of the same name.
 */
#include "engine/platform/settings.h"

#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

struct Settings {
    // The transparent comparison lets `find` take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
};

}  // namespace

void loadSettings(const std::filesystem::path& file) {
    const auto text = readFile(file);
    if (!text) throw std::runtime_error(file.string() + ": the settings file cannot be read");
    const auto json = Json::parse(*text, file.string());
    if (!json.isObject()) throw JsonError(file.string() + ": the settings must be a JSON object");
    for (const auto& [key, member] : json.members()) {
        const auto value = member.tryString();
        if (!value) throw JsonError(fmt::format("{}: \"{}\" must be a text, number or flag", file.string(), key));
        // Stored one by one: when a later member throws, those before it stay set.
        setSetting(key, *value);
    }
}

void setSetting(std::string_view key, std::string_view value) { service<Settings>().values[std::string(key)] = value; }

std::string setting(std::string_view key, std::string_view fallback) {
    const auto& values = service<Settings>().values;
    const auto found = values.find(key);
    return std::string(found == values.end() ? fallback : found->second);
}

}  // namespace engine
