/*
 * Builds clips, states and triggers from JSON and computes the value of a track at a given time.
 * Reading sorts the keys of each track, and `Track::at` relies on that order for its binary
 * search. Names of states are checked while reading, so a controller that loads has no trigger or
 * successor that leads nowhere.
 */
#include "engine/animation/clip.h"

#include "engine/animation/json_asset.h"
#include "engine/core/math.h"

namespace engine {
namespace {

// An empty word means the default easing. "step" becomes `Unset`, which `Track::at` must catch
// itself, because `evaluate` would ease it out quadratically.
Ease readEase(const std::string& word) {
    static const std::map<std::string, Ease> Words{{"", Ease::InOutSine},
                                                   {"linear", Ease::Linear},
                                                   {"step", Ease::Unset},
                                                   {"in", Ease::InQuad},
                                                   {"out", Ease::OutQuad}};
    const auto found = Words.find(word);
    if (found == Words.end()) throw JsonError("unknown easing " + word);
    return found->second;
}

Track readTrack(const Json& keys) {
    Track track;
    for (const Json& key : keys.items())
        track.keys.push_back({key[0].asFloat(), key[1].asFloat(), readEase(key[2].asString())});
    // Stable, so keys of equal time stay in file order. The search in `at` passes both and takes
    // the later one, which makes a jump in value.
    std::ranges::stable_sort(track.keys, {}, &Track::Key::time);
    return track;
}

Clip::TracksByName readTracks(const Json& json) {
    Clip::TracksByName byName;
    // The values fill `Tracks` by position, so their order must match the order of its fields.
    for (const auto& [name, tracks] : json.members())
        byName[name] = {readTrack(tracks["x"]),      readTrack(tracks["y"]),      readTrack(tracks["rotation"]),
                        readTrack(tracks["scaleX"]), readTrack(tracks["scaleY"]), readTrack(tracks["alpha"]),
                        readTrack(tracks["active"])};
    return byName;
}

Clip readClip(const Json& json) {
    Clip clip{json["duration"].asFloat(), json["loop"].asBool(), readTracks(json["bones"]), readTracks(json["slots"]),
              readTracks(json["nodes"])};
    // Cues are not sorted; those that fall into one step are raised in file order.
    for (const Json& cue : json["events"].items()) clip.events.push_back({cue[0].asFloat(), cue[1].asString()});
    return clip;
}

}  // namespace

// Holds the first value before the first key and the last value after the last. With linear keys
// of 10 at 0 s and 30 at 2 s, time 0.5 is a quarter of the way and gives 15.
float Track::at(float time, float withoutKeys) const {
    if (keys.empty()) return withoutKeys;
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (after == keys.begin()) return after->value;
    const Key& before = *(after - 1);
    if (after == keys.end() || before.ease == Ease::Unset) return before.value;
    // The divisor is above zero even with keys of equal time, as `after` is strictly later than
    // `time` and `before` is not.
    return mix(before.value, after->value, evaluate(before.ease, (time - before.time) / (after->time - before.time)));
}

std::shared_ptr<AnimationController> AnimationController::load(Bundle& bundle, const std::string& entry) {
    return loadJsonAsset<AnimationController>(bundle, entry, &read);
}

AnimationController AnimationController::read(const Json& json) {
    AnimationController result;
    for (const auto& [name, clip] : json["clips"].members()) result.clips[name] = readClip(clip);
    const Json controller = json["controller"];
    const auto stateName = [&](const Json& name) {
        // Looks in the JSON rather than in `result.states`, so a state may name one that is listed
        // after it.
        if (name && !controller["states"].has(name.asString())) throw JsonError("unknown state " + name.asString());
        return name.asString();
    };
    // A state without a clip name plays the clip that has the state's own name. Clip names are not
    // checked, since `Animator::findClip` may find them in the skeleton instead.
    for (const auto& [name, state] : controller["states"].members())
        result.states[name] = {state["clip"].asString(name), stateName(state["next"])};
    for (const auto& [name, state] : controller["triggers"].members()) result.triggers[name] = stateName(state);
    result.initial = stateName(controller["initial"]);
    return result;
}

// The pointer leads into the map, so callers that keep it must keep the controller alive as well.
const Clip* AnimationController::findClip(std::string_view name) const {
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : &found->second;
}

}  // namespace engine
