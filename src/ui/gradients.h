#pragma once

#include "app/prelude.h"
#include "engine/render/drawable.h"

namespace UIX_GradientUtils {

struct Matrix2x3 {
    float m00, m01, m02, m10, m11, m12;

    Vec2 operator*(Vec2 point) const {
        return {m00 * point.x - m01 * point.y + m02, m10 * point.x + m11 * point.y + m12};
    }
};

/// A quad's corners in the order of its vertices.
constexpr std::array<Vec2, 4> ms_verticesPositions{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
constexpr const auto& VerticePositions() { return ms_verticesPositions; }

Vec2 RotationDir(float degrees);
Vec2 CompensateAspectRatio(const Rect& rect, Vec2 dir);
/// Maps a point of the rectangle to its shares, 0 to 1, turned by `dir` about the centre.
Matrix2x3 LocalPositionMatrix(const Rect& rect, Vec2 dir);
// None of the three clamps.
Color Bilerp(Color a1, Color a2, Color b1, Color b2, Vec2 t);
Vertex Lerp(const Vertex& a, const Vertex& b, float t);
float InverseLerp(float a, float b, float value);

}  // namespace UIX_GradientUtils

/// Multiplies each vertex's colour by a shade that depends on where the vertex lies.
class GradientEffect : public MeshModifier {
public:
    void ModifyMesh(Mesh& mesh) const;
    void modifyMesh(Mesh& mesh) final { ModifyMesh(mesh); }

protected:
    /// `corner` is the vertex's place in its quad.
    virtual Color shadeAt(Vec2 position, Vec2 corner) const = 0;
};

/// At angle 0, `m_color1` is at the top; at 90 degrees, on the right.
class TwoColorGradient : public GradientEffect {
public:
    Color m_color1, m_color2;
    float m_angle = 0;

protected:
    Color shadeAlong(const Rect& rect, Vec2 dir, Vec2 point) const;
};

class CornerGradient : public GradientEffect {
public:
    Color m_topLeftColor, m_topRightColor, m_bottomRightColor, m_bottomLeftColor;

protected:
    Color shadeAtShares(Vec2 shares) const;
};

class UIX_Gradient : public TwoColorGradient {
public:
    bool m_ignoreRatio = true;

protected:
    Color shadeAt(Vec2 position, Vec2 corner) const override;
};

class UIX_GradientCorners : public CornerGradient {
protected:
    Color shadeAt(Vec2 position, Vec2 corner) const override;
};

/// Shades every letter alike.
class UIX_TextGradient : public TwoColorGradient {
protected:
    Color shadeAt(Vec2 position, Vec2 corner) const override;
};

class UIX_TextCornersGradient : public CornerGradient {
protected:
    Color shadeAt(Vec2, Vec2 corner) const override { return shadeAtShares(corner); }
};

/// Only marks a node.
class GradientBackground : public Component {};
