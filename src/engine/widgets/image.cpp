/*
 * Builds the quads of an image from its sprite, fill and node rectangle. buildMesh() takes the
 * area to cover from drawnArea() and the part to show from filledShares(), then makes a radial
 * fan, nine slices or one quad. Shares are fractions from 0 to 1 and serve for places and picture
 * coordinates alike. The sprite's native size feeds the layout, so setSprite() marks that dirty
 * when the size changes.
 */
#include "engine/widgets/image.h"

#include <array>

#include "engine/core/registry.h"

namespace engine {
namespace {

bool isSliced(const Sprite* sprite) { return sprite && sprite->border != Border{}; }

Rect partOf(const Rect& area, const Rect& shares) {
    return Rect::between(area.at(shares.min()), area.at(shares.max()));
}

/// Where the area is too small for the borders they shrink alike both ways, so that round corners stay round.
void addSliced(Mesh& mesh, const Sprite& sprite, const Rect& area) {
    const auto [left, bottom, right, top] = sprite.border;
    float scale = sprite.designPixelsPerTexel();
    // Borders of 20 and 20 in an area 30 wide bring a scale of 1 down to 30 / 40 = 0.75, so the
    // corners take 15 each and meet. Without borders the sum would be a zero divisor.
    if (left + right > 0) scale = std::min(scale, area.width / (left + right));
    if (bottom + top > 0) scale = std::min(scale, area.height / (bottom + top));

    const Vec2 size = sprite.rect.size();
    const std::array places{area.min(), area.min() + Vec2{left, bottom} * scale, area.max() - Vec2{right, top} * scale,
                            area.max()};
    const std::array shares{Vec2{0, 0}, Vec2{left / size.x, bottom / size.y},
                            Vec2{1 - right / size.x, 1 - top / size.y}, Vec2{1, 1}};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<Vec2, 4>& lines) {
                return Rect::between({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
            };
            // Cells without area, such as the middle column when the corners meet or a side with
            // no border, add no quad.
            if (!cell(places).empty()) mesh.push_back(Quad::of(&sprite, cell(places), colors::White, cell(shares)));
        }
    }
}

/// Where the sweep meets the edge after each whole eighth of a turn from the top, clockwise.
constexpr std::array<Vec2, 9> Eighths{
    {{0.5f, 1}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0.5f}, {0, 1}, {0.5f, 1}}};

/// One fan of two triangles for each quarter that the sweep reaches.
void addRadial(Mesh& mesh, const Sprite* sprite, const Rect& area, float amount, bool counterClockwise) {
    const auto vertexAt = [&](Vec2 shares) {
        return Vertex{area.at(shares), colors::White, sprite ? sprite->uvAt(shares) : Vec2{}};
    };
    const auto onEdge = [&](float turns) {
        if (turns <= amount) {
            // Exactly, so that a whole quarter is a rectangle that lines up with its picture, as a plain one does.
            const Vec2 shares = Eighths[std::size_t(turns * 8)];
            return vertexAt(counterClockwise ? Vec2{1 - shares.x, shares.y} : shares);
        }
        // Corners past the amount all land on the end of the sweep, which flattens a triangle
        // beyond it. For 0.3 the angle is 108 degrees, and the ray (0.95, -0.31) is stretched to
        // the edge at about (1, 0.34).
        const float angle = amount * (counterClockwise ? -360 : 360) * DegreesToRadians;
        const Vec2 ray{std::sin(angle), std::cos(angle)};
        return vertexAt(Vec2{0.5f, 0.5f} + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y))));
    };
    for (const float start : {0.0f, 0.25f, 0.5f, 0.75f}) {
        if (start >= amount) break;
        mesh.push_back({{vertexAt({0.5f, 0.5f}), onEdge(start), onEdge(start + 0.125f), onEdge(start + 0.25f)},
                        sprite ? sprite->texture.get() : nullptr});
    }
}

}  // namespace

REGISTER_COMPONENT(Image, Graphic, solid, keepAspect, blend, fadesContent, fill, fillReversed);

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    const auto sizeOf = [](const auto& shown) { return shown ? shown->nativeSize() : Vec2{}; };
    if (sizeOf(sprite) != sizeOf(m_sprite)) node()->markLayoutDirty();
    m_sprite = std::move(sprite);
}

void Image::setNativeSize() {
    if (m_sprite) node()->setSize(m_sprite->nativeSize());
}

float Image::preferredWidth() const { return m_sprite ? m_sprite->nativeSize().x : 0; }

float Image::preferredHeight(float width) const {
    if (!m_sprite) return 0;
    const Vec2 size = m_sprite->nativeSize();
    // A 200×100 sprite at width 300 asks for 100 * 300 / 200 = 150, while a sliced one keeps its
    // native height.
    return keepAspect && !isSliced(m_sprite.get()) ? size.y * width / size.x : size.y;
}

Rect Image::drawnArea() const {
    const Rect area = node()->rect();
    if (!keepAspect || !m_sprite || isSliced(m_sprite.get())) return area;
    // A 200×100 sprite in a 100×100 area gets min(0.5, 1) / 2 = 0.25, so half is 50×25 and the
    // picture 100×50.
    const Vec2 half =
        m_sprite->rect.size() * (std::min(area.width / m_sprite->rect.width, area.height / m_sprite->rect.height) / 2);
    return Rect::between(area.center() - half, area.center() + half);
}

Rect Image::filledShares() const {
    // Reversed, an amount of 0.25 starts at 0.75 and covers the last quarter. A radial fill falls
    // through to the whole area, as addRadial() applies its amount.
    const float start = fillReversed ? 1 - m_fillAmount : 0;
    if (fill == Fill::Horizontal) return {start, 0, m_fillAmount, 1};
    if (fill == Fill::Vertical) return {0, start, 1, m_fillAmount};
    return {0, 0, 1, 1};
}

void Image::buildMesh(Mesh& mesh, const MeshContext&) {
    const Rect area = drawnArea(), shares = filledShares();
    if ((!m_sprite && !solid) || area.empty() || shares.empty()) return;
    if (fill == Fill::Radial) {
        addRadial(mesh, m_sprite.get(), area, m_fillAmount, fillReversed);
    } else if (isSliced(m_sprite.get())) {
        // Shortening the area first leaves both borders in place. The plain quad below gets the
        // shares as its picture part too, so it is cut instead of squeezed.
        addSliced(mesh, *m_sprite, partOf(area, shares));
    } else {
        mesh.push_back(Quad::of(m_sprite.get(), partOf(area, shares), colors::White, shares));
    }
    for (Quad& quad : mesh) quad.blend = blend;
}

void Image::inherit(DrawState& state) {
    if (fadesContent) state.fade(*this, alpha(), true);
}

// Its own alpha then comes through the inherited state, with the rest of the picture.
Color Image::meshColor() const { return fadesContent ? color().withAlpha(1) : color(); }

void Image::copyFrom(const Component& source, const CloneMap& copies) {
    Graphic::copyFrom(source, copies);
    const auto& original = static_cast<const Image&>(source);
    m_sprite = original.m_sprite;
    m_fillAmount = original.m_fillAmount;
}

}  // namespace engine
