/*
 * Holds one JSON object in memory, read from the profile folder at construction and written back
 * whole by `save`. Changes only touch memory and raise `m_changed`; `save` writes just when that
 * flag is up, and the destructor calls it a last time.
 */
#include "engine/platform/preferences.h"

#include "engine/core/engine.h"
#include "engine/core/record.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

/// "preferences.json.damaged", then ".damaged.2" and on, so that no damaged file replaces another.
std::filesystem::path freeNameBeside(const std::filesystem::path& path) {
    const std::string first = path.string() + ".damaged";
    std::filesystem::path name = first;
    // The status of the link itself is asked for, so a link that points nowhere still counts as a
    // taken name.
    for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(name)); ++number) {
        name = first + "." + std::to_string(number);
    }
    return name;
}

}  // namespace

Preferences::Preferences() : m_path(profileFolder() / "preferences.json") {
    removeDrafts(profileFolder(), {m_path.filename().string()});
    // With no file yet, the values start empty and unchanged, so nothing is written until
    // something is set.
    if (!std::filesystem::exists(m_path)) return;
    if (const auto stored = Json::tryParse(readFile(m_path).value_or("")); stored.isObject()) {
        m_values = stored.raw().get_object();
        return;
    }
    // The file may hold the only copy of a guest's account id, so the next save must not overwrite it.
    const auto aside = freeNameBeside(m_path).string();
    // This form of rename throws on failure. The constructor then fails too, so no destructor runs
    // to save over the file.
    std::filesystem::rename(m_path, aside);
    logError("{} cannot be read; it is kept as {}", m_path.string(), aside);
}

Preferences::~Preferences() { save(); }

Json Preferences::get(std::string_view key) const { return has(key) ? Json(m_values.at(key)) : Json(); }

void Preferences::set(std::string_view key, JsonValue value) {
    // Setting an equal value leaves `m_changed` alone and costs no write.
    if (has(key) && m_values.at(key) == value) return;
    m_values[key] = std::move(value);
    m_changed = true;
}

void Preferences::setFloat(std::string_view key, float value) { set(key, toJson(value)); }

// Or-ing keeps an earlier unsaved change pending when the key was absent.
void Preferences::remove(std::string_view key) { m_changed |= m_values.erase(key) != 0; }

void Preferences::clear() {
    m_changed |= !m_values.empty();
    m_values.clear();
}

bool Preferences::save() {
    if (m_changed) m_changed = !guard("saving the preferences", [this] { writeFile(m_path, jsonText(m_values)); });
    return !m_changed;
}

Preferences& preferences() { return service<Preferences>(); }

}  // namespace engine
