/*
 * Collects free helpers for delayed callbacks, the node tree, camera conversions, ray tests,
 * weighted choice, files and web requests. The CRT_ functions build routines, and the functions
 * that take a host start them there. Many overloads only prepare arguments for the one that does
 * the work: a ValueAction gets its value bound first, and RayHit2D asks RayHits2D for a single
 * entry. Failures are not reported alike: Save and WebRequestGetAsync log and return, while
 * randomChoose and GetUTCTimeFromServer throw.
 */
#include "app/app_tools.h"

#include "app/extensions.h"
#include "engine/animation/easing.h"
#include "engine/assets/bundle.h"
#include "engine/core/engine.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/net/http.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/widgets/collider.h"

#include <boost/archive/iterators/binary_from_base64.hpp>
#include <boost/archive/iterators/transform_width.hpp>
#include <numeric>

namespace AppTools {
namespace {

/// How far along the ray it enters the collider's box; 0 when it starts inside.
std::optional<float> entryDistance(const Collider& collider, Vec2 start, Vec2 direction, float reach) {
    // Start and direction go through the same transform, so a distance along the ray means the
    // same in local as in world space. The box can then be tested along its own axes even when the
    // node is rotated or scaled.
    const Affine toLocal = collider.node()->worldTransform().inverse();
    const Rect box = collider.node()->rect();
    const Vec2 from = toLocal.apply(start) - box.center(), along = toLocal.direction(direction);
    // The stretch of the ray still inside the box, narrowed by each axis in turn. Starting enter
    // at 0 rather than at minus infinity ignores what lies behind the start.
    float enter = 0, leave = reach;
    for (float Vec2::* axis : {&Vec2::x, &Vec2::y}) {
        const float half = box.size().*axis / 2;
        // A ray parallel to this pair of sides never crosses them, and the division below would be
        // by zero. It misses if it runs outside them; otherwise this axis sets no limit.
        if (along.*axis == 0) {
            if (std::abs(from.*axis) > half) return std::nullopt;
            continue;
        }
        // Where the ray crosses the two sides, sorted because a negative direction meets the far
        // side first. With half 2, from -5 and along 1 the crossings are 3 and 7; with from 5 and
        // along -1 they are again 3 and 7.
        const auto [near, far] = std::minmax({(-half - from.*axis) / along.*axis, (half - from.*axis) / along.*axis});
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

std::string decodeBase64(std::string_view text) {
    using namespace boost::archive::iterators;
    std::string digits(text);
    std::erase_if(digits, [](unsigned char letter) { return letter == '=' || std::isspace(letter); });
    // Each digit carries 6 bits, and bits short of a whole byte are dropped. "TWE=" leaves 3
    // digits, 18 bits, so 2 bytes.
    const size_t byteCount = digits.size() * 6 / 8;
    // Fills the last group of four with A, the digit for zero, so that the iterators do not read
    // past the end. The bytes this adds are cut off again by byteCount.
    digits.resize((digits.size() + 3) / 4 * 4, 'A');
    using Bytes = transform_width<binary_from_base64<std::string::const_iterator>, 8, 6>;
    return std::string(Bytes(digits.cbegin()), Bytes(digits.cend())).substr(0, byteCount);
}

}  // namespace

Routine CRT_waitThenCallback(float seconds, Action action) {
    co_await waitSeconds(seconds);
    action();
}

Routine CRT_waitThenCallback(float seconds, ValueAction action, float value) {
    // Binding the value turns the action into one without arguments, so the overload above does
    // the waiting.
    return CRT_waitThenCallback(seconds, std::bind_front(std::move(action), value));
}

Routine TCRT_waitThenCallback(float seconds, Action action) { return CRT_waitThenCallback(seconds, std::move(action)); }

Routine CRT_conditionSatisfactionThenCallback(Condition condition, Action action) {
    co_await waitUntil(condition);
    action();
}

Routine CRT_conditionSatisfactionThenCallback(Condition condition, ValueAction action, float value) {
    return CRT_conditionSatisfactionThenCallback(std::move(condition), std::bind_front(std::move(action), value));
}

Routine CRT_DurationTimeCallback(float seconds, Action action, Action endAction) {
    // The frame's time is added before the action runs, and the next frame is awaited before the
    // total is tested. With 0.05 seconds and frames of 0.02 the action runs three times, and
    // endAction follows one frame after the third. With zero seconds the action never runs and
    // endAction is called at once.
    for (float total = 0; total < seconds; co_await nextFrame()) {
        total += deltaTime();
        action();
    }
    if (endAction) endAction();
}

void WaitThenCallback(Component& host, float seconds, Action action) {
    host.startRoutine(CRT_waitThenCallback(seconds, std::move(action)));
}

void WaitThenCallback(Component& host, float seconds, ValueAction action, float value) {
    host.startRoutine(CRT_waitThenCallback(seconds, std::move(action), value));
}

void TwaitThenCallback(Component& host, float seconds, Action action) {
    host.startRoutine(TCRT_waitThenCallback(seconds, std::move(action)));
}

void conditionSatisfactionThenCallback(Component& host, Condition condition, Action action) {
    host.startRoutine(CRT_conditionSatisfactionThenCallback(std::move(condition), std::move(action)));
}

void conditionSatisfactionThenCallback(Component& host, Condition condition, ValueAction action, float value) {
    host.startRoutine(CRT_conditionSatisfactionThenCallback(std::move(condition), std::move(action), value));
}

RoutineHandle DurationTimeCallback(Component& host, float seconds, Action action, Action endAction) {
    return host.startRoutine(CRT_DurationTimeCallback(seconds, std::move(action), std::move(endAction)));
}

Ref<Node> AppendChild(const Ref<Node>& parent, const Ref<Node>& child) {
    if (parent && child) child->setParent(parent, true);
    return child;
}

Ref<Node> AppendChildAndReset(const Ref<Node>& parent, const Ref<Node>& child) {
    // AppendChild returns the child even when the parent is missing, so the parent needs its own
    // test before its layer is read.
    if (!AppendChild(parent, child) || !parent) return child;
    // Only position and rotation are reset; the local scale stays as the change of parent left it.
    child->setLocalPosition({});
    child->setLocalRotation({});
    child->layer = parent->layer;
    return child;
}

void destroyAllChildOf(const Ref<Node>& parent) {
    for (const Ref<Node>& child : parent->children()) {
        child->setActive(false);
        child->setParent({});
        child->destroy();
    }
}

Rect viewAt(const Camera& camera, float distance) {
    return Rect::between(camera.viewportToWorld({0, 0, distance}).xy(), camera.viewportToWorld({1, 1, distance}).xy());
}

std::array<float, 4> getScreenRect(const Camera& camera, const Node& object) {
    const Rect view = viewAt(camera, toAbs(object.worldPosition().z) - toAbs(camera.node()->worldPosition().z));
    return {view.min().x, view.max().y, view.max().x, view.min().y};
}

Vec3 getScaleForPerspectiveCamera(const Camera& camera, Vec3 position, float depthSize) {
    // Half the depth is taken off to reach the near face of a box straight ahead: a position 10
    // away with depthSize 2 gives 9.
    const float distance = (position - camera.node()->worldPosition()).length() - depthSize / 2;
    const Rect view = viewAt(*Camera::main(), distance);
    return {toAbs(view.width), toAbs(view.height), depthSize};
}

Vec3 getScaleForPerspectiveCamera(const Camera& camera, const Node& object) {
    // The object's own z scale serves as the depth and comes back unchanged as the z of the
    // result.
    return getScaleForPerspectiveCamera(camera, object.worldPosition(), object.localScale().z);
}

void setScaleForPerspectiveCamera(const Camera& camera, Node& object) {
    object.setLocalScale(getScaleForPerspectiveCamera(camera, object));
    object.setWorldPosition({camera.node()->worldPosition().xy(), object.worldPosition().z});
}

Vec3 changePosition2DTo3D(const Camera& camera2D, const Camera& camera3D, Vec3 point2D, float z) {
    // Viewport coordinates are the common ground between the two cameras. The third one is a
    // distance from the camera, so its z is subtracted: z 0 seen from a camera at -10 gives 10.
    return camera3D.viewportToWorld({camera2D.worldToViewport(point2D).xy(), z - camera3D.node()->worldPosition().z});
}

Vec3 changePosition2DTo3D(const Camera& camera2D, Vec3 point2D, const Camera& camera3D, Vec3 point3D) {
    return changePosition2DTo3D(camera2D, camera3D, point2D, point3D.z);
}

Vec3 changePosition2DTo3D(const Camera& camera2D, const Node& object2D, const Camera& camera3D, const Node& object3D) {
    return changePosition2DTo3D(camera2D, object2D.worldPosition(), camera3D, object3D.worldPosition());
}

RayHit RayHit2D(Vec2 start, Vec2 direction, float distance, uint32_t layerMask) {
    // A count of 1 makes the list hold exactly one entry, hit or not, so front() is valid.
    return RayHits2D(start, direction, layerMask, 1, distance).front();
}

std::vector<RayHit> RayHits2D(Vec2 start, Vec2 direction, uint32_t layerMask, int count, float distance) {
    // With a direction of length 1, the entry distances are world units and can be compared with
    // the distance limit.
    direction = toDirection(direction);
    std::vector<RayHit> hits;
    for (const Ref<Collider>& collider : Engine::current().tree().getAllInChildren<Collider>()) {
        // Masking with 31 keeps the shift within the 32 bits of layerMask. Layer 5 is let through
        // when bit 5, value 32, is set.
        if (!collider->enabled() || !(layerMask >> (collider->node()->layer & 31) & 1)) continue;
        const auto entry = entryDistance(*collider, start, direction, distance);
        if (!entry) continue;
        // Keeps the list sorted while it grows. upper_bound puts a hit behind those of equal
        // distance, so ties stay in the order in which they were found.
        hits.insert(std::ranges::upper_bound(hits, *entry, {}, &RayHit::distance),
                    {collider, start + direction * *entry, *entry});
    }
    // Cuts surplus hits or pads with empty ones; a negative count gives an empty list.
    hits.resize(size_t(std::max(count, 0)));
    return hits;
}

// Without weights the last index is -1, the range is empty, and that -1 is returned.
int randomChoose(std::span<const float> weights) { return randomChoose(weights, 0, int(weights.size()) - 1); }

int randomChoose(std::span<const float> weights, int firstIndex, int lastIndex) {
    const int count = std::max(lastIndex - firstIndex + 1, 0);
    // The bounds matter only for a range that holds something. An empty or reversed one skips the
    // check and ends by returning lastIndex.
    if (count > 0 && (firstIndex < 0 || lastIndex >= std::ssize(weights))) throw std::out_of_range("no such weight");
    const auto range = count > 0 ? weights.subspan(size_t(firstIndex), size_t(count)) : weights.first(0);
    // A point on a line made of all the weights laid end to end; the loop finds the weight it
    // falls in. With weights 1 and 3, a point at 2.5 passes the first, leaving 1.5, and falls
    // within the second.
    float drawn = std::accumulate(range.begin(), range.end(), 0.0f) * randomValue();
    for (int index = firstIndex; const float weight : range) {
        if (drawn < weight) return index;
        drawn -= weight;
        ++index;
    }
    // Reached with an empty range, with weights that are all zero, or when rounding carries the
    // point past the last weight.
    return lastIndex;
}

std::optional<std::string> Load(const std::filesystem::path& path) { return readFile(path); }

// The folder is not made here: the game's own files go to the profile folder, which the start makes.
bool Save(const std::filesystem::path& path, const std::optional<std::string>& bytes) {
    try {
        // An empty string still writes a file; only a missing value deletes. Deleting a file that
        // does not exist raises no error and counts as success.
        if (bytes) {
            replaceFile(path, *bytes);
        } else if (!std::filesystem::is_directory(path)) {
            // Nothing to save removes a file; a folder of that name is not the file, and stays.
            std::filesystem::remove(path);
        }
        return true;
    } catch (const std::exception& error) {
        Debug::LogError(error.what());
        return false;
    }
}

std::optional<std::string> readJSONFromResource(std::string_view name) {
    const auto asset = builtinAsset<TextAsset>(name);
    return asset && !asset->text.empty() ? std::optional(asset->text) : std::nullopt;
}

std::shared_ptr<Texture> Base64ToTexture(std::string_view text) {
    return std::make_shared<Texture>("Base64", Bitmap::decodePngOrJpeg("Base64", decodeBase64(text)));
}

std::string GetUniqueID() {
    constexpr double EpochShift = 8 * 3600;
    const int drawn = Random().range(0, std::numeric_limits<int>::max());
    // The first part comes from the clock in whole seconds, cut to 32 bits. Calls that round to
    // the same second share it and are told apart by the drawn number alone.
    return toHexString(int32_t(roundToLong(frameClock().epochSeconds() - EpochShift))) + toHexString(drawn);
}

void copyAnimationCurve_AsNew(const Curve& source, Curve& destination) { destination = source; }

bool isSmartPhoneDevice() { return device().platform == "Android" || device().platform == "iPhone"; }

// The address is taken by value because a coroutine keeps its parameters in its own frame, whereas
// a reference could outlive the caller's string during the wait.
Task<std::optional<std::string>> Web::WebRequestGetAsync(std::string uri) {
    const HttpResponse response = co_await sendHttp({.url = uri});
    if (response.ok()) co_return response.body;
    Debug::LogError("Failed WebRequestGet - occurs error during ", uri, "Request pending");
    co_return std::nullopt;
}

Task<std::chrono::system_clock::time_point> Time::GetUTCTimeFromServer(std::string uri) {
    const std::optional<std::string> body = co_await Web::WebRequestGetAsync(uri);
    if (!body) throw std::runtime_error("the time server did not answer");
    // Milliseconds are scaled to microseconds before truncation, so a fraction survives: "1500.25"
    // becomes 1500250.
    const std::chrono::microseconds sinceEpoch(toLong(parseDouble(*body) * 1000));
    co_return std::chrono::system_clock::time_point(sinceEpoch);
}

}  // namespace AppTools
