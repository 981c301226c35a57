#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

/// The quads of one frame in drawing order, grouped into as few draw calls as that order allows.
class DrawList {
public:
    /// How far a rasteriser may move an edge when it settles it on its grid of subpixels: OpenGL asks for at least
    /// four bits of them.
    static constexpr float SubpixelStep = 1.0f / 16;
    /// Corners nearer than this, in pixels, are taken to meet: a quarter or a half turn leaves them a rounding error
    /// apart.
    static constexpr float MeetingDistance = 1.0f / 256;

    /// Positions are in pixels from the screen's top left corner, as the graphics card wants them.
    struct Point {
        Vec2 position;
        Pixel color;
        Vec2 uv;
    };

    /// Whether the quad's edges run along the screen's, its four corners from the first.
    static bool isUpright(const Point* corners);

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
        /// The batch of an opaque picture, drawn later on the screen itself, that hides this one: all of it, or where
        /// there is a `hole`, what lies within the hole. -1 where none does. Should that picture not be drawn after
        /// all, this one is drawn whole.
        int coveredBy = -1;
        /// In whole pixels from the screen's top left corner.
        Rect hole;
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
    /// Once every quad is in: marks what opaque pictures drawn later hide, so that it need not be drawn. A quad that
    /// one hides whole is marked covered, and a large upright one that it hides in part gets a hole where it does;
    /// each such quad goes into a batch of its own.
    void findCovered();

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
    /// In pixels from the screen's top left corner.
    Rect onScreen(int quad) const;
    Rect clipOnScreen(const State& state) const;

    Vec2 m_screenSize;
    std::vector<Point> m_points;
    std::vector<Batch> m_batches;
    std::vector<Picture> m_pictures;
    int m_picture = -1;
};

}  // namespace engine
