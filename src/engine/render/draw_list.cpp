#include "engine/render/draw_list.h"

namespace engine {
namespace {

/// Bilinear filtering skips texels beyond two to the pixel; changing over a little earlier looks smoother.
constexpr float MaxTexelsPerPixel = 1.7f;
constexpr int MaxReduction = 4;

float squaredLength(Vec2 vector) { return vector.x * vector.x + vector.y * vector.y; }

int reductionFor(const Quad& quad) {
    if (!quad.texture || !quad.texture->patches().empty()) return 0;
    const auto squaredDensityTo = [&](const Vertex& other) {
        const Vertex& first = quad.corners[0];
        return squaredLength((other.uv - first.uv) * quad.texture->size()) /
               squaredLength(other.position - first.position);
    };
    float density = std::min(squaredDensityTo(quad.corners[1]), squaredDensityTo(quad.corners[3]));
    int reduction = 0;
    for (; density > MaxTexelsPerPixel * MaxTexelsPerPixel && reduction < MaxReduction; density /= 4) ++reduction;
    return reduction;
}

/// An opaque picture smaller than this, in pixels, hides nothing, so that finding what is covered stays cheap.
constexpr float LeastCover = 64 * 64;
/// A quad is drawn around a hole only where that leaves out at least this many pixels: each part is a draw of its own.
constexpr float LeastHole = 128 * 128;

float areaOf(const Rect& rect) { return rect.empty() ? 0 : rect.width * rect.height; }

bool holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.max().x <= outer.max().x && inner.max().y <= outer.max().y;
}

/// The whole pixels that drawing within the area may touch on either renderer.
Rect mayTouch(const Rect& area) {
    if (area.empty()) return {};
    return Rect::between({std::floor(area.x), std::floor(area.y)}, {std::ceil(area.max().x), std::ceil(area.max().y)});
}

/// The whole pixels that filling the area surely fills on either renderer: those whose centres lie inside it by more
/// than a rasteriser may move an edge. On whole pixels, the area itself.
Rect surelyFilled(const Rect& area) {
    const auto first = [](float low) { return std::ceil(low - 0.5f + DrawList::SubpixelStep); };
    const auto end = [](float high) { return std::floor(high - 0.5f - DrawList::SubpixelStep) + 1; };
    const Rect filled = Rect::between({first(area.x), first(area.y)}, {end(area.max().x), end(area.max().y)});
    return filled.empty() ? Rect{} : filled;
}

/// A picture that hides what lies beneath it: one that is opaque in full colour on the screen itself, drawn, as the
/// painter draws it, without blending.
bool hidesBeneath(const DrawList::Batch& batch, const std::vector<DrawList::Point>& points) {
    const DrawList::State& state = batch.state;
    if (!state.texture || !state.texture->opaque() || state.blend != Blend::Alpha || state.picture >= 0) return false;
    const auto first = points.begin() + 4 * std::ptrdiff_t(batch.firstQuad);
    return std::all_of(first, first + 4 * std::ptrdiff_t(batch.quadCount),
                       [](const DrawList::Point& point) { return point.color.a == 255; });
}

/// What the picture of one quad hides, in whole pixels: what is drawn before it there.
struct Cover {
    int quad = 0;
    Rect filled;
};

/// For one quad: the quad that hides it, whole or in its hole, or -1.
struct Hidden {
    int by = -1;
    Rect hole;

    bool operator==(const Hidden&) const = default;
};

}  // namespace

void DrawList::begin(Vec2 screenSize) {
    m_screenSize = screenSize;
    m_points.clear();
    m_batches.clear();
    m_pictures.clear();
    m_picture = -1;
}

void DrawList::beginPicture(float alpha) {
    m_pictures.push_back({alpha, m_picture});
    m_picture = int(m_pictures.size()) - 1;
}

void DrawList::endPicture() {
    if (m_picture < 0) return;
    const Picture& ended = m_pictures[std::size_t(m_picture)];
    m_picture = ended.around;
    if (m_picture >= 0) cover(ended.bounds);
}

void DrawList::cover(const Rect& area) {
    if (area.empty()) return;
    Rect& bounds = m_pictures[std::size_t(m_picture)].bounds;
    if (bounds.empty()) {
        bounds = area;
        return;
    }
    bounds = Rect::between({std::min(bounds.x, area.x), std::min(bounds.y, area.y)},
                           {std::max(bounds.max().x, area.max().x), std::max(bounds.max().y, area.max().y)});
}

bool DrawList::isUpright(const Point* corners) {
    const auto meet = [&](int one, int other) {
        const Vec2 apart = corners[one].position - corners[other].position;
        return std::abs(apart.x) < MeetingDistance || std::abs(apart.y) < MeetingDistance;
    };
    return meet(0, 1) && meet(1, 2) && meet(2, 3) && meet(3, 0);
}

Rect DrawList::onScreen(int quad) const {
    const Point* corners = &m_points[4 * std::size_t(quad)];
    Vec2 low = corners[0].position, high = low;
    for (int corner = 1; corner < 4; ++corner) {
        low = {std::min(low.x, corners[corner].position.x), std::min(low.y, corners[corner].position.y)};
        high = {std::max(high.x, corners[corner].position.x), std::max(high.y, corners[corner].position.y)};
    }
    return Rect::between(low, high);
}

Rect DrawList::clipOnScreen(const State& state) const {
    return {state.clip.x, m_screenSize.y - state.clip.max().y, state.clip.width, state.clip.height};
}

void DrawList::findCovered() {
    std::vector<Cover> covers;
    for (const Batch& batch : m_batches) {
        if (!hidesBeneath(batch, m_points)) continue;
        for (int quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount; ++quad) {
            if (!isUpright(&m_points[4 * std::size_t(quad)])) continue;
            const Rect filled = surelyFilled(onScreen(quad).intersection(clipOnScreen(batch.state)));
            if (areaOf(filled) >= LeastCover) covers.push_back({quad, filled});
        }
    }
    if (covers.empty()) return;

    std::vector<Hidden> hidden(m_points.size() / 4);
    for (const Batch& batch : m_batches) {
        for (int quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount; ++quad) {
            const Rect touched = mayTouch(onScreen(quad).intersection(clipOnScreen(batch.state)));
            const bool upright = isUpright(&m_points[4 * std::size_t(quad)]);
            Hidden& mark = hidden[std::size_t(quad)];
            for (const Cover& cover : covers) {
                if (cover.quad <= quad) continue;
                if (holds(cover.filled, touched)) {
                    mark = {cover.quad, {}};
                    break;
                }
                const Rect hole = cover.filled.intersection(touched);
                if (upright && areaOf(hole) >= std::max(LeastHole, areaOf(mark.hole))) mark = {cover.quad, hole};
            }
        }
    }

    // Each run of quads hidden alike goes into a batch of its own, which then learns the batch that hides it.
    std::vector<Batch> split;
    std::vector<int> batchOf(hidden.size());
    for (const Batch& batch : m_batches) {
        for (int quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount; ++quad) {
            const Hidden& mark = hidden[std::size_t(quad)];
            if (quad == batch.firstQuad || mark != hidden[std::size_t(quad) - 1])
                split.push_back({batch.state, quad, 0, mark.by, mark.hole});
            ++split.back().quadCount;
            batchOf[std::size_t(quad)] = int(split.size()) - 1;
        }
    }
    for (Batch& batch : split) {
        if (batch.coveredBy >= 0) batch.coveredBy = batchOf[std::size_t(batch.coveredBy)];
    }
    m_batches = std::move(split);
}

void DrawList::add(const Mesh& mesh, const Affine& toScreen, Color tint, const Rect& clip) {
    for (const Quad& quad : mesh) add(quad.placed(toScreen), tint, clip);
}

void DrawList::add(const Quad& onScreen, Color tint, const Rect& clip) {
    const Rect shown = onScreen.bounds().intersection(clip);
    if (shown.empty()) return;
    if (std::ranges::all_of(onScreen.corners, [&](const Vertex& corner) { return corner.color.a * tint.a <= 0; }))
        return;

    const State state{onScreen.texture, reductionFor(onScreen), onScreen.blend, clip, m_picture};
    if (m_batches.empty() || m_batches.back().state != state) m_batches.push_back({state, int(m_points.size() / 4)});
    ++m_batches.back().quadCount;
    if (m_picture >= 0) {
        const Vec2 topLeft{std::floor(shown.x), std::floor(m_screenSize.y - shown.max().y)};
        const Vec2 bottomRight{std::ceil(shown.max().x), std::ceil(m_screenSize.y - shown.y)};
        cover(Rect::between(topLeft, bottomRight).intersection(Rect::between({}, m_screenSize)));
    }
    for (const Vertex& corner : onScreen.corners) {
        m_points.push_back(
            {{corner.position.x, m_screenSize.y - corner.position.y}, Pixel::of(corner.color * tint), corner.uv});
    }
}

}  // namespace engine
