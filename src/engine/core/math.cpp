#include "engine/core/math.h"

#include <charconv>

namespace engine {

Color Color::parse(std::string_view text) {
    const size_t digits = text.size() == 4 ? 1 : 2;
    bool valid = text.starts_with('#') && (text.size() == 4 || text.size() == 7 || text.size() == 9);
    std::array channels{255, 255, 255, 255};
    for (size_t i = 0; valid && 1 + i * digits < text.size(); ++i) {
        const char* first = text.data() + 1 + i * digits;
        valid = *first != '-' && std::from_chars(first, first + digits, channels[i], 16).ptr == first + digits;
        if (digits == 1) channels[i] *= 17;
    }
    if (!valid) throw std::invalid_argument(fmt::format("\"{}\" is not a colour", text));
    return bytes(channels[0], channels[1], channels[2], channels[3]);
}

Affine Affine::inverse() const {
    const float area = determinant();
    if (area == 0) return {{}, {}, {}};
    Affine result{Vec2{yAxis.y, -xAxis.y} / area, Vec2{-yAxis.x, xAxis.x} / area, {}};
    result.origin = -result.direction(origin);
    return result;
}

Rect Affine::bounds(const Rect& rect) const {
    const Vec2 center = apply(rect.center());
    const Vec2 across = xAxis * (rect.width / 2), up = yAxis * (rect.height / 2);
    const Vec2 reach{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
    return Rect::between(center - reach, center + reach);
}

}  // namespace engine
