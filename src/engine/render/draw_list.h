#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

/// The quads of one frame in drawing order, grouped into as few draw calls as that order allows.
class DrawList {
public:
    /// Positions are in pixels from the screen's top left corner, as the graphics card wants them.
    struct Point {
        Vec2 position;
        Pixel color;
        Vec2 uv;
    };

    struct State {
        const Texture* texture = nullptr;
        /// How many times the texture is halved, so that a picture drawn small does not shimmer.
        int reduction = 0;
        Blend blend = Blend::Alpha;
        /// In screen pixels from the bottom left corner.
        Rect clip;
        /// The picture of its own that it goes into first, as an index into `pictures()`; -1 for the screen itself.
        int picture = -1;

        bool operator==(const State&) const = default;
    };

    struct Batch {
        State state;
        int firstQuad = 0, quadCount = 0;
    };

    void begin(Vec2 screenSize);
    /// Quads that would not show are dropped.
    void add(const Mesh& mesh, const Affine& toScreen, Color tint, const Rect& clip);
    /// Until `endPicture`, quads go into a cleared picture of the screen's size, which is then laid on the screen with
    /// this opacity.
    void beginPicture(float alpha);
    void endPicture() { m_picture = -1; }

    Vec2 screenSize() const { return m_screenSize; }
    /// Four for each quad.
    const std::vector<Point>& points() const { return m_points; }
    const std::vector<Batch>& batches() const { return m_batches; }
    /// The opacity of each picture.
    const std::vector<float>& pictures() const { return m_pictures; }

private:
    void add(const Quad& onScreen, Color tint, const Rect& clip);

    Vec2 m_screenSize;
    std::vector<Point> m_points;
    std::vector<Batch> m_batches;
    std::vector<float> m_pictures;
    int m_picture = -1;
};

}  // namespace engine
