#include "ui/gradients.h"

#include "app/extensions.h"

REGISTER_COMPONENT(TwoColorGradient, Component, m_color1, m_color2, m_angle);
REGISTER_COMPONENT(CornerGradient, Component, m_topLeftColor, m_topRightColor, m_bottomRightColor, m_bottomLeftColor);
REGISTER_COMPONENT(UIX_Gradient, TwoColorGradient, m_ignoreRatio);
REGISTER_COMPONENT(UIX_GradientCorners, CornerGradient);
REGISTER_COMPONENT(UIX_TextGradient, TwoColorGradient);
REGISTER_COMPONENT(UIX_TextCornersGradient, CornerGradient);
REGISTER_COMPONENT(GradientBackground, Component);

namespace UIX_GradientUtils {

Vec2 RotationDir(float degrees) { return {std::cos(degrees * DegreesToRadians), std::sin(degrees * DegreesToRadians)}; }

Vec2 CompensateAspectRatio(const Rect& rect, Vec2 dir) {
    return toDirection({dir.x * rect.height / rect.width, dir.y});
}

Matrix2x3 LocalPositionMatrix(const Rect& rect, Vec2 dir) {
    const auto [cosine, sine] = dir;
    const float ax = rect.x / rect.width + 0.5f, ay = rect.y / rect.height + 0.5f;
    return {cosine / rect.width, sine / rect.height,   -(ax * cosine - ay * sine - 0.5f),
            sine / rect.width,   cosine / rect.height, -(ax * sine + ay * cosine - 0.5f)};
}

Color Bilerp(Color a1, Color a2, Color b1, Color b2, Vec2 t) { return mix(mix(a1, a2, t.x), mix(b1, b2, t.x), t.y); }

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {mix(a.position, b.position, t), mix(a.color, b.color, t), mix(a.uv, b.uv, t)};
}

float InverseLerp(float a, float b, float value) { return a == b ? 0 : (value - a) / (b - a); }

}  // namespace UIX_GradientUtils

using namespace UIX_GradientUtils;

void GradientEffect::ModifyMesh(Mesh& mesh) const {
    if (!enabled()) return;
    for (Quad& quad : mesh) {
        for (size_t index = 0; index < quad.corners.size(); ++index) {
            Vertex& vertex = quad.corners[index];
            const Color shaded = vertex.color * shadeAt(vertex.position, VerticePositions()[index]);
            vertex.color = {clamp01(shaded.r), clamp01(shaded.g), clamp01(shaded.b), clamp01(shaded.a)};
        }
    }
}

Color TwoColorGradient::shadeAlong(const Rect& rect, Vec2 dir, Vec2 point) const {
    return mix(m_color2, m_color1, clamp01((LocalPositionMatrix(rect, dir) * point).y));
}

Color CornerGradient::shadeAtShares(Vec2 shares) const {
    return Bilerp(m_bottomLeftColor, m_bottomRightColor, m_topLeftColor, m_topRightColor, shares);
}

Color UIX_Gradient::shadeAt(Vec2 position, Vec2) const {
    const Rect rect = node()->rect();
    const Vec2 dir = RotationDir(m_angle);
    return shadeAlong(rect, m_ignoreRatio ? dir : CompensateAspectRatio(rect, dir), position);
}

Color UIX_GradientCorners::shadeAt(Vec2 position, Vec2) const {
    return shadeAtShares(LocalPositionMatrix(node()->rect(), {1, 0}) * position);
}

Color UIX_TextGradient::shadeAt(Vec2, Vec2 corner) const {
    return shadeAlong({0, 0, 1, 1}, RotationDir(m_angle), corner);
}
