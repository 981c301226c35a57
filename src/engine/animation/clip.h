#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/easing.h"

namespace engine {

class Bundle;
class Json;

/// One keyed number.
struct Track {
    struct Key {
        float time = 0, value = 0;
        /// Of the segment that follows; Unset holds the value.
        Ease ease = Ease::InOutSine;
    };

    std::vector<Key> keys;

    explicit operator bool() const { return !keys.empty(); }
    float at(float time, float withoutKeys = 0) const;
};

/// What a clip does to one bone, slot or node.
struct Tracks {
    Track x, y, rotation, scaleX, scaleY, alpha, active;
};

struct Clip {
    using TracksByName = std::map<std::string, Tracks, std::less<>>;
    struct Cue {
        float time = 0;
        std::string name;
    };

    float duration = 0;
    bool loop = false;
    TracksByName bones, slots, nodes;
    std::vector<Cue> events;
};

/// Clips, and the states and triggers that choose among them: an .anim file, or that half of a .skel file.
struct AnimationController {
    struct State {
        std::string clip;
        /// Follows when the clip has ended; empty holds the last pose.
        std::string next;
    };

    static constexpr std::array extensions{".anim"};
    static std::shared_ptr<AnimationController> load(Bundle& bundle, const std::string& entry);
    /// Throws when a state or trigger names a state that does not exist.
    static AnimationController read(const Json& json);

    std::map<std::string, Clip, std::less<>> clips;
    std::map<std::string, State, std::less<>> states;
    /// Each leads to its state from any other.
    std::map<std::string, std::string, std::less<>> triggers;
    std::string initial;

    const Clip* findClip(std::string_view name) const;
};

}  // namespace engine
