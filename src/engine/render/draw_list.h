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

    /// Quads drawn apart, into a cleared picture, which is then laid at `alpha` into the picture around it (or onto
    /// the screen).
    struct Picture {
        float alpha = 1;
        /// The picture around it, as an index into `pictures()`; -1 for the screen.
        int around = -1;
        /// What its quads and the pictures in it cover, within their clips: in pixels from the screen's top left
        /// corner, outwards to whole pixels and within the screen.
        Rect bounds;
    };

    void begin(Vec2 screenSize);
    /// Quads that would not show are dropped.
    void add(const Mesh& mesh, const Affine& toScreen, Color tint, const Rect& clip);
    /// Until `endPicture`, quads go into a picture of their own, which is then laid with this opacity into the picture
    /// that was open before (or onto the screen).
    void beginPicture(float alpha);
    void endPicture();

    Vec2 screenSize() const { return m_screenSize; }
    /// Four for each quad.
    const std::vector<Point>& points() const { return m_points; }
    const std::vector<Batch>& batches() const { return m_batches; }
    /// In the order in which they begin: one is laid into the one around it after everything that goes into it.
    const std::vector<Picture>& pictures() const { return m_pictures; }

private:
    void add(const Quad& onScreen, Color tint, const Rect& clip);
    /// Widens the open picture's bounds.
    void cover(const Rect& area);

    Vec2 m_screenSize;
    std::vector<Point> m_points;
    std::vector<Batch> m_batches;
    std::vector<Picture> m_pictures;
    int m_picture = -1;
};

}  // namespace engine
