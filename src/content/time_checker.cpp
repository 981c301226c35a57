/*
 * Times named loads and sums them up for a report by scene. The list passes each start and stop to
 * the entry of the scene that is active at that moment, and that entry keeps one checker per name.
 * A stop leaves its checker in place, so the report can still show the last measured time.
 */
#include "content/time_checker.h"

#include "content/rl.h"
#include "engine/core/scenes.h"

using namespace engine;

namespace {

double secondsSince(TimeChecker::Clock::time_point start) {
    return std::chrono::duration<double>(TimeChecker::Clock::now() - start).count();
}

}  // namespace

double TimeChecker::Stop(bool printLog) {
    ProcessedTime = secondsSince(startTime);
    // The lower of the two limits decides: with the defaults, 0.05 s stays out of the log and 0.25
    // s goes in.
    if (printLog && ProcessedTime >= std::min(checkMinTime, checkWarnTime)) rl::log("time> " + ToString());
    return ProcessedTime;
}

std::string TimeChecker::ToString() const { return formatText("{0}: {1}s", typeName, ProcessedTime); }

void LoadingTimechecker::Start(const std::string& name, float minTime, float warnTime) {
    // The first checker stays, with its original start time.
    if (timeCheckers.contains(name)) return rl::warning("duplicated time checker: " + name);
    // The new checker's clock starts here, through the default value of `startTime`.
    timeCheckers[name] = {name, minTime, warnTime};
}

double LoadingTimechecker::Stop(const std::string& name) {
    TimeChecker* checker = FindChecker(name);
    if (!checker) return 0;
    rl::log("UtilTime stop");
    return checker->Stop(true);
}

TimeChecker* LoadingTimechecker::FindChecker(const std::string& name) {
    return timeCheckers.contains(name) ? &timeCheckers[name] : nullptr;
}

std::string LoadingTimechecker::ToString() const {
    std::string text;
    for (const auto& [name, checker] : timeCheckers) text += checker.ToString() + "\n";
    return text;
}

void LoadingTimeCheckerList::Start(const std::string& name, float minTime, float warnTime) {
    // `exchange` gives the old flag, so only the first start of all sets the zero point of the
    // playing time.
    if (!std::exchange(startTimeSet, true)) startTime = TimeChecker::Clock::now();
    currentScene().Start(name, minTime, warnTime);
}

double LoadingTimeCheckerList::Stop(const std::string& name) {
    const double seconds = currentScene().Stop(name);
    totalLoadingTime += seconds;
    return seconds;
}

std::string LoadingTimeCheckerList::ToString(const std::string& title) const {
    std::string text = formatText("{0}\ntotal loading time: {1}s\ntotal playing time: {2}s\n\n", title,
                                  totalLoadingTime, secondsSince(startTime));
    for (const auto& [sceneName, timeChecker] : sceneTimeInfos)
        text += formatText("-- scene: {0}\n{1}\n", sceneName, timeChecker.ToString());
    return text;
}

LoadingTimechecker& LoadingTimeCheckerList::currentScene() {
    const auto& scenes = service<Scenes>().loaded();
    const std::string active = scenes.empty() ? "" : scenes.back();
    // Only the last entry is compared, so going from scene A to B and back to A makes three
    // entries. A new entry has no checkers, which is why a stop after a scene change finds
    // nothing.
    if (sceneTimeInfos.empty() || sceneTimeInfos.back().sceneName != active) sceneTimeInfos.push_back({active});
    return sceneTimeInfos.back().timeChecker;
}
