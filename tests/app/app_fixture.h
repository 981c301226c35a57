#pragma once

#include "app/client.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "engine/assets/bundle.h"
#include "engine/assets/layout.h"
#include "engine/core/scenes.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "tests/support/driver.h"

#include <gmock/gmock.h>

/// The framework's managers without the start-up road, on the sample master database.
struct AppTest : support::DrivenTest {
    AppTest();

    /// Builds a layout from its text, as a root.
    static Ref<Node> build(std::string_view xml);
    template <class T>
    static Ref<T> build(std::string_view xml) {
        return build(xml)->getInChildren<T>(true);
    }
    /// Builds the sound tables from the sample content.
    static void loadSounds();
    /// How many log lines so far contain this.
    int logged(std::string_view part) const {
        return int(std::ranges::count_if(log, [part](const std::string& line) { return contains(line, part); }));
    }

    std::vector<std::string> log;
    /// The names of the clips asked for so far.
    std::vector<std::string> heard;
    LogListener listener{[this](LogLevel, std::string_view line) { log.emplace_back(line); }};
};
