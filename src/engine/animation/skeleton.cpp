/*
 * Reads bones and slots from JSON and draws each slot as a textured quad that follows its bone.
 * The data is shared between skeletons, while each one keeps its own playing clip and the clip it
 * is blending from. A clip is started with `beginClip` and moved with `setClipTime`; `buildMesh`
 * then samples both moments to place the bones, parents first.
 */
#include "engine/animation/skeleton.h"

#include "engine/animation/animator.h"
#include "engine/animation/json_asset.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Measured in the new clip's time, not in time since the switch.
constexpr float BlendSeconds = 0.1f;

size_t boneIndex(const std::vector<SkeletonData::Bone>& bones, const std::string& name) {
    const auto found = std::ranges::find(bones, name, &SkeletonData::Bone::name);
    if (found == bones.end()) throw JsonError("unknown bone " + name);
    return size_t(found - bones.begin());
}

// The parent is sought only among the bones read so far, so one that is listed later, or the bone
// itself, counts as unknown. `buildMesh` needs this order to place all bones in one pass.
SkeletonData::Bone readBone(const Json& json, const std::vector<SkeletonData::Bone>& earlier) {
    const std::string parent = json["parent"].asString();
    return {json["name"].asString(),
            parent.empty() ? std::nullopt : std::optional(boneIndex(earlier, parent)),
            {json["x"].asFloat(), json["y"].asFloat()},
            {json["scaleX"].asFloat(1), json["scaleY"].asFloat(1)},
            json["rotation"].asFloat()};
}

SkeletonData::Slot readSlot(const Json& json, const std::vector<SkeletonData::Bone>& bones) {
    const Json rect = json.at("rect");
    const Rect texels{rect[0].asFloat(), rect[1].asFloat(), rect[2].asFloat(), rect[3].asFloat()};
    const Vec2 size = texels.size() * json["scale"].asFloat(1);
    const Vec2 pivot{json["pivot"][0].asFloat(0.5f), json["pivot"][1].asFloat(0.5f)};
    // The slot's x and y say where its pivot lies. A size of 50 by 20 at x 10, y 0 with the
    // default pivot spans from (-15, -10) to (35, 10).
    const Vec2 corner = Vec2{json["x"].asFloat(), json["y"].asFloat()} - size * pivot;
    return {json["name"].asString(),
            boneIndex(bones, json["bone"].asString()),
            texels,
            Rect::between(corner, corner + size),
            json["alpha"].asFloat(1),
            json["additive"].asBool() ? Blend::Additive : Blend::Alpha};
}

}  // namespace

REGISTER_COMPONENT(Skeleton, Renderer);

std::shared_ptr<SkeletonData> SkeletonData::load(Bundle& bundle, const std::string& entry) {
    return loadJsonAsset<SkeletonData>(bundle, entry, [&](const Json& json) {
        SkeletonData data = read(json, bundle.load<Texture>(json.at("atlas").asString()));
        // "hero.skel" is named "hero"; an entry without a dot keeps its full name.
        data.name = entry.substr(0, entry.rfind('.'));
        return data;
    });
}

SkeletonData SkeletonData::read(const Json& json, std::shared_ptr<Texture> atlas) {
    if (!atlas) throw JsonError("its atlas is missing");
    SkeletonData data{.atlas = std::move(atlas), .pixelsPerUnit = json["pixelsPerUnit"].asFloat(100)};
    // Written as a negation so that NaN is refused along with zero and negatives; `buildMesh`
    // divides by this value.
    if (!(data.pixelsPerUnit > 0)) throw JsonError("pixelsPerUnit is not positive");
    for (const Json& bone : json["bones"].items()) data.bones.push_back(readBone(bone, data.bones));
    for (const Json& slot : json["slots"].items()) data.slots.push_back(readSlot(slot, data.bones));
    data.animations = AnimationController::read(json);
    return data;
}

void Skeleton::copyFrom(const Component& source, const CloneMap& copies) {
    Renderer::copyFrom(source, copies);
    m_data = static_cast<const Skeleton&>(source).m_data;
}

// The new data must be in place before the animator restarts, because the restart takes its clips
// and, without a controller of its own, its states from here. Without an animator the skeleton
// shows its rest pose.
void Skeleton::setData(std::shared_ptr<SkeletonData> data) {
    m_data = std::move(data);
    beginClip(nullptr, false);
    if (auto* animator = node()->tryGet<Animator>()) animator->restart();
}

std::shared_ptr<const Clip> Skeleton::findClip(std::string_view name) const {
    const Clip* clip = m_data ? m_data->animations.findClip(name) : nullptr;
    // Shares ownership of the whole data, so a clip that is still playing outlives a change of
    // `m_data`.
    return clip ? std::shared_ptr<const Clip>(m_data, clip) : nullptr;
}

void Skeleton::beginClip(std::shared_ptr<const Clip> clip, bool blend) {
    // Keeps the old clip together with the time it had reached; it stands still there during the
    // blend.
    m_left = blend ? m_playing : Moment{};
    m_playing = {std::move(clip), 0};
}

void Skeleton::setClipTime(float seconds) {
    m_playing.time = seconds;
    // The old clip has to be dropped, not just ignored: when a loop wraps, the time falls below
    // the limit again and the blend would come back. A clip of 0.06 s that stops at its end would
    // otherwise stay at 60 % of the blend.
    if (seconds >= BlendSeconds || !m_playing.clip || seconds >= m_playing.clip->duration) m_left = {};
}

// A missing clip or name yields empty tracks, whose `at` returns the rest value, so callers need
// no check.
const Tracks& Skeleton::Moment::tracks(Clip::TracksByName Clip::* group, const std::string& name) const {
    static const Tracks Still;
    if (!clip) return Still;
    const auto found = ((*clip).*group).find(name);
    return found == ((*clip).*group).end() ? Still : found->second;
}

// Tracks are relative to the bone's rest pose: position and rotation are added, scale is
// multiplied, hence the rest values 0 and 1.
Affine Skeleton::poseOf(const SkeletonData::Bone& bone) const {
    const Tracks &now = m_playing.tracks(&Clip::bones, bone.name), &old = m_left.tracks(&Clip::bones, bone.name);
    const auto value = [&](Track Tracks::* track, float rest) {
        const float current = (now.*track).at(m_playing.time, rest);
        // At 0.025 s the result is a quarter new and three quarters old. Rotations blend as plain
        // numbers, so going from 350 to 10 passes through 180.
        return m_left.clip ? mix((old.*track).at(m_left.time, rest), current, m_playing.time / BlendSeconds) : current;
    };
    return Affine::of(bone.position + Vec2{value(&Tracks::x, 0), value(&Tracks::y, 0)},
                      bone.rotation + value(&Tracks::rotation, 0),
                      bone.scale * Vec2{value(&Tracks::scaleX, 1), value(&Tracks::scaleY, 1)});
}

void Skeleton::buildMesh(Mesh& mesh, const MeshContext&) {
    if (!m_data) return;
    const float scale = 1 / m_data->pixelsPerUnit;
    // Turns pixels into units for all root bones, and through them for their children: at 100
    // pixels per unit, 250 pixels become 2.5.
    const Affine root = Affine::of({}, 0, {scale, scale});
    std::vector<Affine> placed;
    placed.reserve(m_data->bones.size());
    for (const auto& bone : m_data->bones) placed.push_back((bone.parent ? placed[*bone.parent] : root) * poseOf(bone));
    for (const auto& slot : m_data->slots) {
        // Unlike a bone's tracks, the alpha track replaces the slot's own value, and it switches
        // at once without a blend.
        const float alpha = m_playing.tracks(&Clip::slots, slot.name).alpha.at(m_playing.time, slot.alpha);
        if (alpha <= 0) continue;
        Quad quad = Quad::of(*m_data->atlas, slot.texels, slot.area, colors::White.withAlpha(alpha));
        quad.blend = slot.blend;
        mesh.push_back(quad.placed(placed[slot.bone]));
    }
}

}  // namespace engine
