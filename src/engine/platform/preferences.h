#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace engine {

/// Small values kept between runs in the profile folder. They are written by `save` and when the engine ends.
class Preferences {
public:
    Preferences();
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool has(std::string_view key) const { return m_values.contains(key); }
    int getInt(std::string_view key, int fallback = 0) const { return get(key).asInt(fallback); }
    float getFloat(std::string_view key, float fallback = 0) const { return get(key).asFloat(fallback); }
    std::string getString(std::string_view key, std::string_view fallback = {}) const {
        return get(key).asString(fallback);
    }

    void setInt(std::string_view key, int value) { set(key, value); }
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value) { set(key, JsonValue(value)); }
    void remove(std::string_view key);
    void clear();

    /// A failure is logged, and the values wait for the next save.
    bool save();

private:
    Json get(std::string_view key) const;
    void set(std::string_view key, JsonValue value);

    std::filesystem::path m_path;
    JsonObject m_values;
    bool m_changed = false;
};

Preferences& preferences();

}  // namespace engine
