#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace engine {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180;

/// NaN counts as 0.
constexpr float clamp01(float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; }

/// Unclamped.
template <class T>
constexpr T mix(const T& from, const T& to, float share) {
    return from + (to - from) * share;
}

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::hypot(x, y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float atX, float atY, float atZ = 0) : x(atX), y(atY), z(atZ) {}
    constexpr Vec3(Vec2 flat, float atZ = 0) : x(flat.x), y(flat.y), z(atZ) {}
    static constexpr Vec3 all(float value) { return {value, value, value}; }

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::hypot(x, y, z); }
};

/// x and y are the corner with the least coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect between(Vec2 low, Vec2 high) { return {low.x, low.y, high.x - low.x, high.y - low.y}; }

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    /// The point at these shares of the width and height.
    constexpr Vec2 at(Vec2 shares) const { return min() + size() * shares; }
    constexpr Vec2 center() const { return at({0.5f, 0.5f}); }
    constexpr bool empty() const { return !(width > 0 && height > 0); }
    constexpr bool contains(Vec2 point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    constexpr Rect intersection(const Rect& other) const {
        return between({std::max(x, other.x), std::max(y, other.y)},
                       {std::min(max().x, other.max().x), std::min(max().y, other.max().y)});
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color bytes(int red, int green, int blue, int alpha = 255) {
        return Color{float(red) / 255, float(green) / 255, float(blue) / 255, float(alpha) / 255};
    }
    /// "#rgb", "#rrggbb" or "#rrggbbaa"; anything else throws.
    static Color parse(std::string_view text);

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr bool operator==(const Color&) const = default;
};

namespace colors {
constexpr Color White{1, 1, 1}, Black{0, 0, 0}, Gray{0.5f, 0.5f, 0.5f}, Clear{0, 0, 0, 0};
constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1}, Yellow{1, 0.92f, 0.016f};
}  // namespace colors

/// A 2D placement: where the two axes and the origin end up.
struct Affine {
    Vec2 xAxis{1, 0}, yAxis{0, 1}, origin;

    /// Scales, then turns counter-clockwise, then moves.
    static Affine of(Vec2 position, float degrees, Vec2 scale) {
        if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
        const float sine = std::sin(degrees * DegreesToRadians), cosine = std::cos(degrees * DegreesToRadians);
        return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
    }

    constexpr Vec2 direction(Vec2 vector) const {
        return {xAxis.x * vector.x + yAxis.x * vector.y, xAxis.y * vector.x + yAxis.y * vector.y};
    }
    constexpr Vec2 apply(Vec2 point) const {
        return {xAxis.x * point.x + yAxis.x * point.y + origin.x, xAxis.y * point.x + yAxis.y * point.y + origin.y};
    }
    /// `inner` first, then this.
    constexpr Affine operator*(const Affine& inner) const {
        return {direction(inner.xAxis), direction(inner.yAxis), apply(inner.origin)};
    }
    constexpr float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    /// A collapsed placement maps everything to the origin.
    Affine inverse() const;
    /// The smallest upright rectangle around the placed one.
    Rect bounds(const Rect& rect) const;
    constexpr bool operator==(const Affine&) const = default;
};

}  // namespace engine
