#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <SDL.h>

#include "bench/peak_memory.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "engine/platform/display.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "tests/support/game/battle_series.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/veteran.h"

extern char** environ;

namespace {

using support::LiveTally;

constexpr double MiB = 1 << 20;
/// The most that the game in play may take above a bare SDL window.
constexpr double PeakAboveBareMegabytes = 200;

/// Reading a pixel back makes the driver finish the frame. The game's frame loop waits for the next frame's time,
/// which lets a software driver catch up; a loop that never waits would pile up frames in the driver instead.
void finishFrame(SDL_Renderer& renderer) {
    const SDL_Rect corner{0, 0, 1, 1};
    std::uint32_t pixel = 0;
    SDL_RenderReadPixels(&renderer, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

/// The real client and server, with a veteran's six heroes against six enemies.
class Veteran : public GameTest {
public:
    Veteran() { support::makeVeteran(server, userId, 20); }

    /// Battle after battle at home, with the figures after the `settled`th and the last.
    void fightAtHome(benchmark::State& state, int settled, int battles) {
        logIn();
        const support::LogMeter log(profileFolder() / "logs");
        LiveTally early;
        const auto start = std::chrono::steady_clock::now();
        const int results = support::fightBattles(ui, server, battles, [&](int fought) {
            forgetLog();
            if (fought == settled) early = LiveTally::now();
        });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const LiveTally last = LiveTally::now();
        state.counters["resident_early MB"] = double(early.residentBytes) / MiB;
        state.counters["resident_last MB"] = double(last.residentBytes) / MiB;
        state.counters["objects_early count"] = double(early.objects);
        state.counters["objects_last count"] = double(last.objects);
        const auto before = early.figures(), after = last.figures();
        for (size_t i = 0; i < before.size(); ++i)
            state.counters[before[i].first + "_growth %"] =
                before[i].second ? 100 * (double(after[i].second) / double(before[i].second) - 1) : 0;
        state.counters["results count"] = results;
        state.counters["log_written KB"] = double(log.bytesHeard()) / 1024;
        state.counters["log_on_disk KB"] = double(log.bytesOnDisk()) / 1024;
        state.counters["wall s"] = seconds;
        std::vector<std::string> grown = support::growthBeyond(early, last, 0.02);
        if (log.bytesOnDisk() > support::LogLimitBytes) grown.push_back("the log files outgrow their limit");
        if (!grown.empty()) state.SkipWithError(join(grown, "; ").c_str());
    }

    /// Home, a battle behind it and the largest screens, each drawn for a while.
    void playWidely() {
        server.edit([](devserver::Call& call) {
            auto& held = call.account().equipment;
            while (held.size() < BagPieces) {
                held.push_back(held.back());
                held.back().serverId = concat("piece", held.size());
            }
        });
        logIn();
        show(5);
        for (const char* screen :
             {"OnClick_PlayBattle", "OnClick_PlayTeam", "OnClick_PlayInven", "OnClick_PlayGacha", "OnClick_PlayChat"}) {
            ui.tap(screen);
            show(screen == std::string_view("OnClick_PlayBattle") ? 60 : 5);
        }
        ui.tap("OnClick_PlayMain");
        show(60);
    }

private:
    static constexpr size_t BagPieces = 2000;

    void show(double seconds) {
        for (int frame = 0; frame < int(seconds * frameClock().targetFrameRate); ++frame) {
            ui.step();
            service<Display>().present();
            finishFrame(service<Display>().renderer());
        }
    }

    void TestBody() override {}
};

/// A window of the game's screen size, off screen like the game's here, cleared and shown a few times.
void openBareWindow() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(Screen::DesignSize.x),
                                          int(Screen::DesignSize.y), SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) throw std::runtime_error(SDL_GetError());
    for (int frame = 0; frame < 60; ++frame) {
        SDL_SetRenderDrawColor(renderer, 30, 24, 70, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        finishFrame(*renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

/// The peak resident memory of this program run again with `--peak-of side`.
double peakMegabytesOf(const char* side) {
    return runChild({std::filesystem::read_symlink("/proc/self/exe").string(), "--peak-of", side}).peakMiB;
}

void battles(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        try {
            Veteran().fightAtHome(state, 100, 1000);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
}
BENCHMARK(battles)->Iterations(1);

/// The game in play takes at most `PeakAboveBareMegabytes` more than a bare SDL window.
void peakMemory(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        try {
            const double bare = peakMegabytesOf("bare"), game = peakMegabytesOf("game");
            state.counters["bare_sdl MB"] = bare;
            state.counters["game MB"] = game;
            state.counters["difference MB"] = game - bare;
            if (game - bare > PeakAboveBareMegabytes)
                state.SkipWithError(fmt::format("the game peaks {:.0f} MB above a bare window", game - bare).c_str());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
}
BENCHMARK(peakMemory)->Iterations(1);

}  // namespace

ChildRun runChild(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("{} failed", engine::join(arguments, " ")));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), double(usage.ru_maxrss) * 1024 / MiB};
}

int runPeakMemoryChild(std::string_view side) {
    try {
        if (side == "bare") {
            openBareWindow();
        } else if (side == "game") {
            Veteran().playWidely();
        } else {
            return 2;
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
