#pragma once

#include <optional>

#include "engine/animation/clip.h"
#include "engine/render/drawable.h"

namespace engine {

/// A figure of pictures on bones: a .skel file. Lengths are in pixels.
struct SkeletonData {
    struct Bone {
        std::string name;
        /// Always an earlier bone.
        std::optional<size_t> parent;
        Vec2 position, scale;
        float rotation = 0;
    };
    struct Slot {
        std::string name;
        size_t bone = 0;
        /// The part of the atlas, and where it lies in the bone's space.
        Rect texels, area;
        float alpha = 1;
        Blend blend = Blend::Alpha;
    };

    static constexpr std::array extensions{".skel"};
    static std::shared_ptr<SkeletonData> load(Bundle& bundle, const std::string& entry);
    static SkeletonData read(const Json& json, std::shared_ptr<Texture> atlas);

    std::string name;
    std::shared_ptr<Texture> atlas;
    float pixelsPerUnit = 100;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    AnimationController animations;
};

/// A figure, in the world or on a canvas, with its feet at its node's pivot. The node's Animator moves it. The pose is
/// worked out only when it is drawn.
class Skeleton : public Renderer {
public:
    const std::shared_ptr<SkeletonData>& data() const { return m_data; }
    /// Also restarts the node's Animator.
    void setData(std::shared_ptr<SkeletonData> data);

    std::shared_ptr<const Clip> findClip(std::string_view name) const;
    /// With `blend`, the old pose melts into the clip over its first moments.
    void beginClip(std::shared_ptr<const Clip> clip, bool blend);
    void setClipTime(float seconds);

    void buildMesh(Mesh& mesh, const MeshContext& context) override;
    void copyFrom(const Component& source, const CloneMap& copies) override;

private:
    struct Moment {
        std::shared_ptr<const Clip> clip;
        float time = 0;

        const Tracks& tracks(Clip::TracksByName Clip::* group, const std::string& name) const;
    };

    Affine poseOf(const SkeletonData::Bone& bone) const;

    std::shared_ptr<SkeletonData> m_data;
    Moment m_playing, m_left;
};

}  // namespace engine
