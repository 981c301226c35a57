#pragma once

#include <array>
#include <limits>
#include <optional>

#include "engine/core/component.h"

namespace engine {

enum class Axis { Horizontal, Vertical };

constexpr Axis across(Axis axis) { return axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal; }
constexpr float along(const Vec2& vector, Axis axis) { return axis == Axis::Horizontal ? vector.x : vector.y; }
constexpr float& along(Vec2& vector, Axis axis) { return axis == Axis::Horizontal ? vector.x : vector.y; }

enum class Flow { Stack, Row, Column, Grid };
enum class Align { Start, Center, End, Stretch };
enum class Justify { Start, Center, End, Between, Evenly };
enum class Anchor { Fill, Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

/// In shares of a rectangle from its bottom left corner.
Vec2 pointOf(Anchor anchor);

struct Edges {
    float top = 0, right = 0, bottom = 0, left = 0;

    /// In reading order: the left or the top edge.
    float start(Axis axis) const { return axis == Axis::Horizontal ? left : top; }
    float total(Axis axis) const { return axis == Axis::Horizontal ? left + right : top + bottom; }
};

/// What a box asks for along one axis.
struct Extent {
    std::optional<float> fixed;
    /// Of the parent.
    std::optional<float> share;
    /// As large as its content, even where it could be stretched.
    bool fit = false;
    float min = 0, max = std::numeric_limits<float>::infinity();

    bool stretchable() const { return !fixed && !share && !fit; }
    float limit(float length) const { return std::max(min, std::min(length, max)); }
};

/// The attributes of docs/layouts.md, "Arranging".
struct BoxStyle {
    Extent width, height;
    float aspect = 0, grow = 0;
    std::optional<Align> alignSelf;
    Edges margin;
    Vec2 shift;
    Anchor anchor = Anchor::Fill;
    /// Stays out of its parent's flow and size.
    bool floating = false;
    /// Off for a background, which takes whatever size the content gives.
    bool sizedByGraphic = true;
    /// The least that the content counts as. Unlike a minimum, it gives way when room is short.
    Vec2 naturalSize;

    Flow flow = Flow::Stack;
    Edges padding;
    Vec2 gap;
    /// Unset: rows centre, columns and grids stretch.
    std::optional<Align> align;
    Justify justify = Justify::Start;
    int columns = 0;
    Vec2 cell;

    Extent& extent(Axis axis) { return axis == Axis::Horizontal ? width : height; }
    const Extent& extent(Axis axis) const { return axis == Axis::Horizontal ? width : height; }
};

/// How a node is sized, and how it arranges its children. A size that code gives the node becomes its fixed size.
class Box final : public Component {
public:
    const BoxStyle& style() const { return m_style; }
    /// For changes, which show at the next arranging.
    BoxStyle& edit();

    /// Sets the node's anchors and position from the style. Later arranging changes only its size, unless it flows.
    void pin(const Edges& parentPadding = {});

    /// Margins not included.
    float preferredWidth();
    float preferredHeight(float width);

    void copyFrom(const Component& source, const CloneMap& copies) override;

private:
    friend class Arranger;

    /// Preferred sizes, good until something below the node changes.
    struct Measured {
        std::optional<float> width, height;
        float heightForWidth = 0;
        int64_t pass = -1;
    };
    /// What was last done to the node.
    struct Placed {
        Vec2 sizeDelta;
        /// The point of the rectangle that stays in place when its size changes.
        Vec2 pin{0.5f, 0.5f};
        /// Along a stretched axis: how much smaller than the parent it is.
        std::array<std::optional<float>, 2> inset;
    };

    void onAttach() override;

    BoxStyle m_style;
    Measured m_measured;
    Placed m_placed;
};

/// Arranges the whole tree that holds this node now, as the end of the frame would. The node may be hidden.
void layOut(Node& node);

}  // namespace engine
