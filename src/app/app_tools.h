#pragma once

#include "app/geometry.h"
#include "app/prelude.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <chrono>
#include <filesystem>
#include <optional>
#include <span>

namespace engine {
class Collider;
struct Curve;
class Texture;
}  // namespace engine

namespace AppTools {

// Deferred actions. A CRT_ function gives the routine; its namesake starts that on `host`, with which it stops.

using Condition = std::function<bool()>;
using ValueAction = std::function<void(float)>;

Routine CRT_waitThenCallback(float seconds, Action action);
Routine CRT_waitThenCallback(float seconds, ValueAction action, float value);
Routine TCRT_waitThenCallback(float seconds, Action action);
/// The condition is tested at once and then once a frame.
Routine CRT_conditionSatisfactionThenCallback(Condition condition, Action action);
Routine CRT_conditionSatisfactionThenCallback(Condition condition, ValueAction action, float value);
/// Runs `action` in every frame, this one included, until the frames add up to `seconds`.
Routine CRT_DurationTimeCallback(float seconds, Action action, Action endAction = {});

void WaitThenCallback(Component& host, float seconds, Action action);
void WaitThenCallback(Component& host, float seconds, ValueAction action, float value);
void TwaitThenCallback(Component& host, float seconds, Action action);
void conditionSatisfactionThenCallback(Component& host, Condition condition, Action action);
void conditionSatisfactionThenCallback(Component& host, Condition condition, ValueAction action, float value);
RoutineHandle DurationTimeCallback(Component& host, float seconds, Action action, Action endAction = {});

// The tree

/// The child keeps its place in the world. Does nothing unless both exist.
Ref<Node> AppendChild(const Ref<Node>& parent, const Ref<Node>& child);
/// The child moves onto the parent's origin and takes its layer.
Ref<Node> AppendChildAndReset(const Ref<Node>& parent, const Ref<Node>& child);
/// The children are gone from the parent at once, and destroyed at the end of the frame.
void destroyAllChildOf(const Ref<Node>& parent);

// Cameras and rays

/// The part of the world that the camera sees at this distance.
Rect viewAt(const Camera& camera, float distance);
/// Left, top, right and bottom of the view at the object's depth.
std::array<float, 4> getScreenRect(const Camera& camera, const Node& object);
/// The scale at which a unit box fills the main camera's view.
Vec3 getScaleForPerspectiveCamera(const Camera& camera, Vec3 position, float depthSize);
Vec3 getScaleForPerspectiveCamera(const Camera& camera, const Node& object);
void setScaleForPerspectiveCamera(const Camera& camera, Node& object);
/// The point at this z that `camera3D` sees where `camera2D` sees `point2D`.
Vec3 changePosition2DTo3D(const Camera& camera2D, const Camera& camera3D, Vec3 point2D, float z);
Vec3 changePosition2DTo3D(const Camera& camera2D, Vec3 point2D, const Camera& camera3D, Vec3 point3D);
Vec3 changePosition2DTo3D(const Camera& camera2D, const Node& object2D, const Camera& camera3D, const Node& object3D);

struct RayHit {
    /// Empty when nothing was met.
    Ref<Collider> collider;
    Vec2 point;
    float distance = 0;
};
/// `layerMask` has one bit for each node layer.
RayHit RayHit2D(Vec2 start, Vec2 direction, float distance, uint32_t layerMask = ~0u);
/// Exactly `count` entries, nearest first; those beyond the hits stay empty.
std::vector<RayHit> RayHits2D(Vec2 start, Vec2 direction, uint32_t layerMask, int count, float distance);

// Choice, files and conversions

/// An index drawn by weight; -1 without weights.
int randomChoose(std::span<const float> weights);
/// Both ends included.
int randomChoose(std::span<const float> weights, int firstIndex, int lastIndex);

std::optional<std::string> Load(const std::filesystem::path& path);
/// Without bytes it deletes the file. A failure, a missing folder among them, is logged and makes nothing.
bool Save(const std::filesystem::path& path, const std::optional<std::string>& bytes);
/// A built-in text asset; nothing when it is missing or empty.
std::optional<std::string> readJSONFromResource(std::string_view name);
/// Throws when the text is not a picture in Base64.
std::shared_ptr<Texture> Base64ToTexture(std::string_view text);
std::string GetUniqueID();

template <class Map>
typename Map::mapped_type GetValue(const Map& map, const typename Map::key_type& key,
                                   typename Map::mapped_type fallback = {}) {
    return map.contains(key) ? map.at(key) : fallback;
}

/// The name of a described field: memeberNameToString(&Info::game_money). Throws for any other.
template <class Record, class Field>
std::string memeberNameToString(Field Record::* field) {
    std::string name;
    boost::mp11::mp_for_each<boost::describe::describe_members<Record, boost::describe::mod_public>>([&](auto member) {
        if constexpr (std::is_same_v<std::decay_t<decltype(member.pointer)>, Field Record::*>) {
            if (member.pointer == field) name = member.name;
        }
    });
    if (name.empty()) throw std::invalid_argument("not a described field");
    return name;
}

void copyAnimationCurve_AsNew(const Curve& source, Curve& destination);
bool isSmartPhoneDevice();

namespace Web {
/// The body; nothing, with an error logged, when the request fails.
Task<std::optional<std::string>> WebRequestGetAsync(std::string uri);
}  // namespace Web

namespace Time {
/// The body is milliseconds since 1970. Throws when the request fails or the body is no number.
Task<std::chrono::system_clock::time_point> GetUTCTimeFromServer(std::string uri);
}  // namespace Time

}  // namespace AppTools
