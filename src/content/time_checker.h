#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"

/// Measures a load. It reads the machine's clock: the frame clock stands still while a load blocks the frame.
struct TimeChecker {
    using Clock = std::chrono::steady_clock;
    static constexpr float CHECK_MIN_TIME = 0.1f, CHECK_WARN_TIME = 1.0f;

    std::string typeName;
    float checkMinTime = CHECK_MIN_TIME, checkWarnTime = CHECK_WARN_TIME;
    /// Seconds, as of the last stop.
    double ProcessedTime = 0;
    Clock::time_point startTime = Clock::now();

    /// Seconds since the start; it can be stopped again.
    double Stop(bool printLog);
    std::string ToString() const;
};

class LoadingTimechecker {
public:
    void Start(const std::string& name, float minTime, float warnTime);
    /// 0 for a name that was never started.
    double Stop(const std::string& name);
    TimeChecker* FindChecker(const std::string& name);
    std::string ToString() const;

private:
    engine::OrderedMap<std::string, TimeChecker> timeCheckers;
};

/// Load times by scene. Scenes stay resident, so the active one is the one loaded last.
class LoadingTimeCheckerList {
public:
    void Start(const std::string& name, float minTime = TimeChecker::CHECK_MIN_TIME,
               float warnTime = TimeChecker::CHECK_WARN_TIME);
    /// 0 when the active scene has changed since the start.
    double Stop(const std::string& name);
    std::string ToString(const std::string& title) const;

private:
    struct SceneTimeInfo {
        std::string sceneName;
        LoadingTimechecker timeChecker;
    };

    LoadingTimechecker& currentScene();

    double totalLoadingTime = 0;
    std::vector<SceneTimeInfo> sceneTimeInfos;
    bool startTimeSet = false;
    TimeChecker::Clock::time_point startTime = TimeChecker::Clock::now();
};
