#pragma once

#include <filesystem>

struct ClientOptions {
    /// The deployment's addresses and ids. Empty: only what `engine::setSetting` has set.
    std::filesystem::path settings;
    /// The player's files. Empty: a temporary folder that ends with the engine.
    std::filesystem::path profile;
    /// Also opens the developers' test components.
    bool gallery = false;
};

/// Starts the game in the current engine, which the caller then steps. Throws when it cannot.
void startClient(const ClientOptions& options = {});
