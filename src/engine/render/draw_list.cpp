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
