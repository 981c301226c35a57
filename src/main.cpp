#include "app/client.h"
#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace {

void play(const ClientOptions& options, bool verbose) {
    engine::setConsoleLogLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Error);
    engine::Engine engine;
    // A second game on the profile stops here, before it opens a window or writes to the first one's log.
    const auto unheld = options.profile.empty() ? std::nullopt : engine::openProfile(options.profile);
    engine::logToFile(options.profile / "logs" / "zorvek.log");
    if (unheld) engine::logWarning("{}", *unheld);
    engine::openWindow("Zorvek");
    startClient(options);
    engine::runFrameLoop(engine);
}

}  // namespace

int main(int argc, char** argv) try {
    ClientOptions options{.profile = engine::defaultProfileFolder("zorvek")};
    bool verbose = false;

    CLI::App arguments("Zorvek, an idle role-playing game");
    arguments.add_option("--settings", options.settings, "JSON file with the servers' addresses")
        ->check(CLI::ExistingFile);
    arguments.add_option("--profile", options.profile, "Folder for the player's files, downloads and log")
        ->capture_default_str();
    arguments.add_flag("--gallery", options.gallery, "Open the test components over the title screen");
    arguments.add_flag("--verbose", verbose, "Show the whole log on the terminal");
    CLI11_PARSE(arguments, argc, argv);

    return engine::guard("zorvek", [&] { play(options, verbose); }) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    // Failures outside the guard, such as an unusable profile folder, never reach the log.
    std::fprintf(stderr, "zorvek: %s\n", error.what());
    return EXIT_FAILURE;
}
