#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The deployment's settings (addresses, service ids): one flat JSON object that the program only reads.

/// Throws, naming the file, when it is missing or not a JSON object.
void loadSettings(const std::filesystem::path& file);
void setSetting(std::string_view key, std::string_view value);
std::string setting(std::string_view key, std::string_view fallback = {});

}  // namespace engine
