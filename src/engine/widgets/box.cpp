/*
 * Lays out the node tree from the styles of its boxes. One service walks down from the root
 * through the nodes marked dirty, asks boxes for the size they want, which recurses into their
 * children, and then writes sizes and positions to the nodes. Widths are settled before heights,
 * because a height is computed for a given width. Measured sizes stay in the box until a pass
 * finds its node dirty. A box also records the size last written to its node, so that a different
 * one found later counts as set by other code and becomes its fixed size.
 */
#include "engine/widgets/box.h"

#include <numeric>
#include <span>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/widgets/preferred_size.h"

namespace engine {

REGISTER_COMPONENT(Box, Component);

namespace {

// Horizontal comes first: fit() must have put the new width on the node before it asks for the
// height.
constexpr std::array Axes{Axis::Horizontal, Axis::Vertical};

/// A child's claim on a row or column.
struct Claim {
    float length = 0, grow = 0;
    const Extent* extent = nullptr;
};

float sumOf(const std::vector<Claim>& claims) {
    return std::transform_reduce(claims.begin(), claims.end(), 0.0f, std::plus(), std::mem_fn(&Claim::length));
}

/// Finds by bisection the level at which the claims fill the room, for a `lengthAt` that never falls as it rises.
template <class LengthAt>
void level(std::vector<Claim>& claims, float room, float highest, LengthAt lengthAt) {
    // Each step halves the range, so the level ends within highest / 2^24 of the exact one: about
    // 0.00006 for a highest of 1000.
    constexpr int Steps = 24;
    float low = 0, high = highest;
    for (int step = 0; step < Steps; ++step) {
        const float middle = (low + high) / 2;
        float total = 0;
        for (const Claim& claim : claims) total += lengthAt(claim, middle);
        (total > room ? high : low) = middle;
    }
    // Past its start at 0, low only takes levels whose total fits, so rounding cannot push the
    // lengths over the room. They overflow only if level 0 already does, as when the minimums
    // alone need more than there is.
    for (Claim& claim : claims) claim.length = lengthAt(claim, low);
}

/// Those that grow share what the others leave. When nothing is left, the longest without a fixed size give way.
void distribute(std::vector<Claim>& claims, float room) {
    // The smallest positive grow, or 0 when no claim grows.
    float leastGrow = 0;
    for (Claim& claim : claims) {
        if (claim.grow <= 0) continue;
        // A growing child gives up its preferred length here, so its content has no say in its
        // share beyond the minimum.
        claim.length = claim.extent->min;
        leastGrow = leastGrow > 0 ? std::min(leastGrow, claim.grow) : claim.grow;
    }
    // The hundredth absorbs rounding, so that children that just fit are not squeezed. Squeezing
    // caps the longest first: lengths 80, 50 and 20 in a room of 100 get a cap of 40 and become
    // 40, 40 and 20.
    if (sumOf(claims) > room + 0.01f) {
        level(claims, room, std::max(room, 0.0f), [](const Claim& claim, float cap) {
            return claim.extent->stretchable() ? claim.extent->limit(std::min(claim.length, cap)) : claim.length;
        });
    } else if (leastGrow > 0) {
        // Beside a fixed 100 in a room of 300, grows of 1 and 3 settle at a share of 50 and get 50
        // and 150. At the upper bound the least grower alone would pass the room, so the answer
        // lies below it unless maximums hold the claims back; what these leave over goes to
        // justify.
        level(claims, room + 0.01f, (room + 1) / leastGrow, [](const Claim& claim, float share) {
            return claim.grow > 0 ? claim.extent->limit(claim.grow * share) : claim.length;
        });
    }
}

/// Where the first of `count` things begins, and what is added to each gap.
std::pair<float, float> spread(Justify justify, float spare, size_t count) {
    // Between and Evenly never pull things together when there is too little room, while Center
    // and End use the negative spare and let them overhang. For a spare of 30 and 3 things,
    // Between adds 15 to each gap; Evenly starts at 7.5 and adds 7.5.
    const float room = std::max(spare, 0.0f);
    switch (justify) {
        case Justify::Center: return {spare / 2, 0};
        case Justify::End: return {spare, 0};
        case Justify::Between: return {0, count > 1 ? room / float(count - 1) : 0};
        case Justify::Evenly: return {room / float(count + 1), room / float(count + 1)};
        default: return {0, 0};
    }
}

// Stretch falls in with Center: an item that its maximum keeps from filling the strip sits in the
// middle of it.
float alignedAt(Align align, float spare) {
    return align == Align::Start ? 0 : align == Align::End ? spare : spare / 2;
}

// The test also keeps count - 1 from wrapping round at a count of 0.
float gapsOf(size_t count, float gap) { return count > 1 ? float(count - 1) * gap : 0; }

// Whether the node is stretched between its parent's edges along the axis. Top, for example, lies
// at 0.5 across and 1 up, so it spans the width but not the height. With an aspect, the side that
// is derived from the other must not be stretched.
bool spans(const BoxStyle& style, Axis axis) {
    if (style.anchor == Anchor::Center || !style.extent(axis).stretchable()) return false;
    if (style.aspect > 0 && (axis == Axis::Vertical || style.height.fixed)) return false;
    return along(pointOf(style.anchor), axis) == 0.5f;
}

}  // namespace

// Fill and Center both give the middle, which is why spans() has to test for Center by name.
Vec2 pointOf(Anchor anchor) {
    using enum Anchor;
    const bool left = anchor == Left || anchor == TopLeft || anchor == BottomLeft;
    const bool right = anchor == Right || anchor == TopRight || anchor == BottomRight;
    const bool top = anchor == Top || anchor == TopLeft || anchor == TopRight;
    const bool bottom = anchor == Bottom || anchor == BottomLeft || anchor == BottomRight;
    return {left ? 0 : right ? 1 : 0.5f, bottom ? 0 : top ? 1 : 0.5f};
}

/// Measures from the leaves up and places from the roots down. Rectangles here are measured from the top left corner
/// of a container's padded area, y downwards.
class Arranger final : public System {
public:
    void afterLateUpdate() override { endFrame(); }
    void endFrame() override { begin().arrange(Engine::current().tree()); }

    // Starts a new pass, in which boxes with dirty nodes are measured anew, once each; clean ones
    // keep their sizes from earlier passes.
    Arranger& begin() {
        ++m_pass;
        return *this;
    }

    /// Sizes a node that no row, column or grid places.
    void fit(Node& node) {
        Box* box = node.tryGet<Box>();
        if (!box) return;
        adoptCodeSize(*box);
        for (const Axis axis : Axes) resize(*box, axis, anchoredLength(*box, axis));
    }

    void arrange(Node& node) {
        // The walk ends at a clean node, so a dirty one is reached only if its ancestors are dirty
        // too.
        if (!node.layoutDirty()) return;
        Box* box = node.tryGet<Box>();
        if (box && box->m_style.flow != Flow::Stack) placeChildren(*box);
        for (const auto& child : node.childNodes()) {
            // A hidden child is passed over with its mark still set, and layOut() relies on that
            // to arrange it on request.
            if (!child->activeSelf()) continue;
            if (!flows(*child)) fit(*child);
            arrange(*child);
        }
        // Must come before the mark is cleared. A box that nobody measured in this pass would
        // otherwise keep outdated sizes that look valid from then on.
        if (box) measured(*box);
        node.clearLayoutDirty();
    }

    // Whether the parent's row, column or grid places the node. A child without a Box counts too,
    // as itemsOf() gives it one.
    static bool flows(const Node& node) {
        const Box* container = node.parentNode() ? node.parentNode()->tryGet<Box>() : nullptr;
        if (!container || container->m_style.flow == Flow::Stack) return false;
        const Box* box = node.tryGet<Box>();
        return !box || !box->m_style.floating;
    }

    float widthOf(Box& box) {
        Box::Measured& known = measured(box);
        if (known.width) return *known.width;
        const BoxStyle& style = box.m_style;
        float width = 0;
        if (style.width.fixed)
            width = *style.width.fixed;
        else if (style.aspect > 0 && style.height.fixed)
            width = *style.height.fixed * style.aspect;
        else
            width = std::max(contentWidth(box), style.naturalSize.x) + style.padding.total(Axis::Horizontal);
        // Limits bind fixed and derived sizes as well: a fixed width of 50 with a minimum of 80
        // gives 80.
        return *(known.width = style.width.limit(width));
    }

    float heightOf(Box& box, float width) {
        Box::Measured& known = measured(box);
        // One height is kept, for the width last asked about; another width measures again and
        // replaces it.
        if (known.height && known.heightForWidth == width) return *known.height;
        const BoxStyle& style = box.m_style;
        float height = 0;
        if (style.height.fixed)
            height = *style.height.fixed;
        else if (style.aspect > 0)
            height = width / style.aspect;
        else
            height =
                contentHeight(box, width - style.padding.total(Axis::Horizontal)) + style.padding.total(Axis::Vertical);
        known.heightForWidth = width;
        return *(known.height = style.height.limit(height));
    }

private:
    struct Item {
        Box* box = nullptr;
        Rect area;

        const BoxStyle& style() const { return box->m_style; }
        float margins(Axis axis) const { return style().margin.total(axis); }
    };
    using Items = std::vector<Item>;

    Box::Measured& measured(Box& box) const {
        // The node stays dirty until arrange() is done with it, so the pass number is what stops a
        // second question in the same pass from discarding the answer to the first.
        if (box.m_measured.pass != m_pass && box.node()->layoutDirty()) {
            adoptCodeSize(box);
            box.m_measured = {};
        }
        box.m_measured.pass = m_pass;
        return box.m_measured;
    }

    // Compares the node's size with the one last recorded and takes a difference as set by code.
    // Whoever resizes a node in here must therefore record the new sizeDelta, or the layout's own
    // result would turn into a fixed size.
    static void adoptCodeSize(Box& box) {
        Node& node = *box.node();
        const Vec2 change = node.sizeDelta() - std::exchange(box.m_placed.sizeDelta, node.sizeDelta());
        for (const Axis axis : Axes) {
            if (along(change, axis) == 0) continue;
            // Replaces the whole extent, so the share, fit and limits of this axis are gone as
            // well. The length is the node's full size, since under stretched anchors sizeDelta is
            // only the difference from the parent.
            box.m_style.extent(axis) = {.fixed = along(node.size(), axis)};
            if (!box.m_placed.inset[size_t(axis)]) keepPinned(box, axis, along(change, axis));
        }
    }

    // Resizing leaves the pivot where it is, so the position moves to hold the pin instead. With
    // the pivot at 0.5 and the pin at 0, a growth of 40 moves the node by 20 and its left edge
    // stays put.
    static void keepPinned(Box& box, Axis axis, float growth) {
        Node& node = *box.node();
        Vec2 position = node.anchoredPosition();
        along(position, axis) += growth * along(node.pivot() - box.m_placed.pin, axis);
        node.setAnchoredPosition(position);
    }

    static void resize(Box& box, Axis axis, float length) {
        Node& node = *box.node();
        const float growth = length - along(node.size(), axis);
        if (growth == 0) return;
        Vec2 size = node.size();
        along(size, axis) = length;
        node.setSize(size);
        box.m_placed.sizeDelta = node.sizeDelta();
        keepPinned(box, axis, growth);
    }

    float anchoredLength(Box& box, Axis axis) {
        const Node& node = *box.node();
        const BoxStyle& style = box.m_style;
        const Extent& extent = style.extent(axis);
        const float room = node.parentNode() ? along(node.parentNode()->size(), axis) : 0;
        const std::optional<float> inset = box.m_placed.inset[size_t(axis)];
        // Stretched anchors know no limits, so these are applied here: a parent of 400 with an
        // inset of 40 and a maximum of 300 gives 300, not 360.
        if (inset && (extent.min > 0 || std::isfinite(extent.max))) return extent.limit(room - *inset);
        // The anchors already size the node along this axis; returning its present length makes
        // resize() do nothing.
        if (inset || along(node.anchorMax() - node.anchorMin(), axis) != 0) return along(node.size(), axis);
        if (extent.share) return extent.limit(room * *extent.share);

        // The height is asked for at the width that fit() has just set. A stretchable box then
        // shrinks to its parent less the margins, except that a stack may grow taller than its
        // parent.
        const float wanted = axis == Axis::Horizontal ? widthOf(box) : heightOf(box, node.size().x);
        const bool givesWay =
            room > 0 && extent.stretchable() && (axis == Axis::Horizontal || style.flow != Flow::Stack);
        return givesWay ? extent.limit(std::min(wanted, room - style.margin.total(axis))) : wanted;
    }

    /// The children that size a container and that it places.
    static Items itemsOf(const Box& container) {
        Items items;
        for (const auto& child : container.node()->childNodes()) {
            if (!child->activeSelf()) continue;
            Box* box = child->tryGet<Box>();
            // Rows, columns and grids need a style and a record for each child, so plain nodes get
            // a Box on first use. A stack leaves them alone.
            if (!box && container.m_style.flow != Flow::Stack) box = child->add<Box>().get();
            if (!box || box->m_style.floating) continue;
            // Done for clean children too, since measured() looks for a size set by code only when
            // the node is dirty.
            adoptCodeSize(*box);
            items.push_back({box, {}});
        }
        return items;
    }

    static const PreferredSize* graphicOf(const Box& box) {
        return box.m_style.sizedByGraphic ? box.node()->tryGet<PreferredSize>() : nullptr;
    }

    float widest(const Items& items) {
        float width = 0;
        for (const Item& item : items) width = std::max(width, widthOf(*item.box) + item.margins(Axis::Horizontal));
        return width;
    }

    float contentWidth(Box& box) {
        const BoxStyle& style = box.m_style;
        const Items items = itemsOf(box);
        if (style.flow == Flow::Grid) {
            // Without a number of columns the grid asks for a single row of all its items. Four
            // items, the widest 50, with gaps of 10 ask for 230.
            const size_t columns = style.columns > 0 ? size_t(style.columns) : items.size();
            return float(columns) * (style.cell.x > 0 ? style.cell.x : widest(items)) + gapsOf(columns, style.gap.x);
        }
        if (style.flow == Flow::Row) {
            float width = gapsOf(items.size(), style.gap.x);
            for (const Item& item : items) width += widthOf(*item.box) + item.margins(Axis::Horizontal);
            return width;
        }
        const PreferredSize* graphic = graphicOf(box);
        return std::max(graphic ? graphic->preferredWidth() : 0, widest(items));
    }

    float contentHeight(Box& box, float width) {
        const PreferredSize* graphic = graphicOf(box);
        // A trial arrangement on a list of its own: the areas are dropped and only the height is
        // used, so no node moves.
        Items items = itemsOf(box);
        return std::max({graphic ? graphic->preferredHeight(width) : 0, box.m_style.naturalSize.y,
                         solve(items, box.m_style, width, std::nullopt)});
    }

    static Align alignOf(const Item& item, const BoxStyle& container) {
        const Align usual = container.flow == Flow::Row ? Align::Center : Align::Stretch;
        return item.style().alignSelf.value_or(container.align.value_or(usual));
    }

    /// Puts an item in a strip of the container along one axis; its width comes before its height.
    void alignIn(Item& item, Axis axis, float start, float strip, Align align) {
        const BoxStyle& style = item.style();
        const Extent& extent = style.extent(axis);
        const bool horizontal = axis == Axis::Horizontal;
        // In a strip of 200 with margins of 10 on both sides, an item that asks for 120 and aligns
        // to the end has a room of 180 and starts 70 into the strip.
        const float room = strip - item.margins(axis);
        // The side that follows from the aspect must be computed even under Stretch, or the shape
        // would be lost.
        const bool keepsShape = style.aspect > 0 && (!horizontal || style.height.fixed);
        float length = extent.share ? strip * *extent.share : room;
        if (!extent.share && (align != Align::Stretch || !extent.stretchable() || keepsShape)) {
            length = horizontal ? widthOf(*item.box) : heightOf(*item.box, item.area.width);
            // Content gives way to the strip, but a fixed length may overhang it. The limit below
            // comes last, so a minimum can overhang too.
            if (!extent.fixed) length = std::min(length, room);
        }
        length = extent.limit(length);
        (horizontal ? item.area.width : item.area.height) = length;
        (horizontal ? item.area.x : item.area.y) = start + style.margin.start(axis) + alignedAt(align, room - length);
    }

    /// Lines the items up along one axis and gives their length. Without `room` each gets what it asks for.
    float lineUp(Items& items, const BoxStyle& container, Axis axis, std::optional<float> room) {
        const bool horizontal = axis == Axis::Horizontal;
        const float gap = along(container.gap, axis);
        float spacing = gapsOf(items.size(), gap);
        std::vector<Claim> claims;
        for (const Item& item : items) {
            const Extent& extent = item.style().extent(axis);
            float length = horizontal ? widthOf(*item.box) : heightOf(*item.box, item.area.width);
            // A share is of the whole room, before gaps and margins are taken off. Without a room
            // it has nothing to refer to, and the preferred length stands.
            if (extent.share && room) length = extent.limit(*room * *extent.share);
            claims.push_back({length, item.style().grow, &extent});
            spacing += item.margins(axis);
        }
        if (room) distribute(claims, *room - spacing);

        // Only what distribute() left over is spread. Three items of 60 with gaps of 10 in a room
        // of 300 leave 100, so Between widens each gap by 50.
        auto [at, extraGap] = spread(container.justify, room ? *room - spacing - sumOf(claims) : 0, items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            (horizontal ? item.area.x : item.area.y) = at + item.style().margin.start(axis);
            (horizontal ? item.area.width : item.area.height) = claims[i].length;
            at += claims[i].length + item.margins(axis) + gap + extraGap;
        }
        return spacing + sumOf(claims);
    }

    float tallest(std::span<const Item> items) {
        float height = 0;
        for (const Item& item : items)
            height = std::max(height, heightOf(*item.box, item.area.width) + item.margins(Axis::Vertical));
        return height;
    }

    float solveGrid(Items& items, const BoxStyle& style, float width) {
        // With no number of columns, as many cells as fit make a row, and at least one: a width of
        // 320 with cells of 100 and gaps of 10 gives 330.01 / 110, so 3. The hundredth keeps
        // rounding from losing a column. With a number but no cell width, the columns divide the
        // width among them.
        float cell = style.cell.x > 0 ? style.cell.x : widest(items);
        size_t columns = size_t(style.columns);
        if (columns == 0)
            columns = size_t(std::max((width + style.gap.x + 0.01f) / std::max(cell + style.gap.x, 1.0f), 1.0f));
        else if (style.cell.x <= 0)
            cell = (width - gapsOf(columns, style.gap.x)) / float(columns);
        const auto widthOfCells = [&](size_t count) { return float(count) * cell + gapsOf(count, style.gap.x); };
        // Full rows are centred. Spread-out rows all keep the columns of a full one.
        const bool spreads = style.justify == Justify::Between || style.justify == Justify::Evenly;
        const auto [blockStart, extraGap] =
            spread(spreads ? style.justify : Justify::Center, width - widthOfCells(columns), columns);

        float top = 0;
        for (size_t first = 0; first < items.size(); first += columns) {
            const std::span row = std::span(items).subspan(first, std::min(columns, items.size() - first));
            float left = blockStart;
            // A short last row is justified within the full block, not within the grid. With three
            // cells of 100 and gaps of 10, the block is 320 wide, and under End a lone item starts
            // 220 into it.
            if (!spreads) left += spread(style.justify, widthOfCells(columns) - widthOfCells(row.size()), 1).first;
            for (Item& item : row) {
                alignIn(item, Axis::Horizontal, left, cell, alignOf(item, style));
                left += cell + style.gap.x + extraGap;
            }
            // The row's widths are set by now, and tallest() needs them; the vertical alignment in
            // turn needs the height found here.
            const float height = style.cell.y > 0 ? style.cell.y : tallest(row);
            for (Item& item : row) alignIn(item, Axis::Vertical, top, height, alignOf(item, style));
            top += height + style.gap.y;
        }
        // Takes off the gap added after the last row; an empty grid has none to take off.
        return items.empty() ? 0 : top - style.gap.y;
    }

    /// Gives each item its area, and the height that they take. Without `height` they take what they ask for.
    float solve(Items& items, const BoxStyle& style, float width, std::optional<float> height) {
        if (style.flow == Flow::Grid) return solveGrid(items, style, width);
        if (style.flow == Flow::Row)
            lineUp(items, style, Axis::Horizontal, width);
        else
            for (Item& item : items) alignIn(item, Axis::Horizontal, 0, width, alignOf(item, style));
        if (style.flow == Flow::Column) return lineUp(items, style, Axis::Vertical, height);

        const float strip = height ? *height : tallest(items);
        for (Item& item : items) alignIn(item, Axis::Vertical, 0, strip, alignOf(item, style));
        return strip;
    }

    void placeChildren(Box& container) {
        const Edges& padding = container.m_style.padding;
        const Vec2 size = container.node()->size();
        // Nodes are placed from their parent's centre with y upwards, so this is the padded area's
        // top left corner seen from there: (-90, 40) for a size of 200 by 100 with a padding of
        // 10.
        const Vec2 corner{padding.left - size.x / 2, size.y / 2 - padding.top};
        const Vec2 inner = size - Vec2{padding.total(Axis::Horizontal), padding.total(Axis::Vertical)};
        Items items = itemsOf(container);
        solve(items, container.m_style, inner.x, inner.y);
        for (const Item& item : items) {
            Node& node = *item.box->node();
            const Vec2 bottomLeft = corner + Vec2{item.area.x, -item.area.y - item.area.height};
            node.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            node.setSize(item.area.size());
            // The shift is added only here, so it moves the item without affecting its siblings or
            // the container's size.
            node.setAnchoredPosition(bottomLeft + item.area.size() * node.pivot() + item.style().shift);
            // Records the size as the layout's own and clears insets left by pin(). With the pin
            // on the pivot, a size that code sets later does not move the node.
            item.box->m_placed = {.sizeDelta = node.sizeDelta(), .pin = node.pivot()};
        }
    }

    int64_t m_pass = 0;
};

void Box::onAttach() { service<Arranger>(); }

// The mark is set before the caller makes its change. A reference kept beyond the next arranging
// would change the style without marking anything.
BoxStyle& Box::edit() {
    node()->markLayoutDirty();
    return m_style;
}

void Box::pin(const Edges& parentPadding) {
    // A floating box ignores its parent's padding and keeps only its own margins.
    const Edges padding = m_style.floating ? Edges{} : parentPadding;
    const Vec2 before{m_style.margin.left + padding.left, m_style.margin.bottom + padding.bottom};
    const Vec2 after{m_style.margin.right + padding.right, m_style.margin.top + padding.top};
    const Vec2 pin = pointOf(m_style.anchor);
    Vec2 anchorMin = pin, anchorMax = pin, low, high;
    for (const Axis axis : Axes) {
        std::optional<float>& inset = m_placed.inset[size_t(axis)];
        if (spans(m_style, axis)) {
            inset = along(before + after, axis);
            along(anchorMin, axis) = 0;
            along(anchorMax, axis) = 1;
            along(low, axis) = along(before, axis);
            along(high, axis) = -along(after, axis);
        } else {
            inset.reset();
            // Without a fixed length the rectangle starts with none and grows about the pin when
            // fit() sizes it. A length of 100 anchored right with a margin of 10 runs from -110 to
            // -10, measured from the parent's right edge.
            const float length = m_style.extent(axis).fixed.value_or(0), share = along(pin, axis);
            along(low, axis) = mix(along(before, axis), -along(after, axis), share) - length * share;
            along(high, axis) = along(low, axis) + length;
        }
    }
    node()->setAnchors(anchorMin, anchorMax);
    node()->setOffsets(low + m_style.shift, high + m_style.shift);
    node()->markLayoutDirty();
    // Recorded so that adoptCodeSize() does not take the size set just above for one that code
    // chose.
    m_placed.sizeDelta = node()->sizeDelta();
    m_placed.pin = pin;
}

float Box::preferredWidth() { return service<Arranger>().begin().widthOf(*this); }

float Box::preferredHeight(float width) { return service<Arranger>().begin().heightOf(*this, width); }

// The record goes along with the style, so a clone whose node has the same size is not given a
// fixed one. Measured sizes are not copied, and the clone takes its own.
void Box::copyFrom(const Component& source, const CloneMap&) {
    const auto& original = static_cast<const Box&>(source);
    m_style = original.m_style;
    m_placed = original.m_placed;
}

// Goes up to the root first, because a node's size can depend on its ancestors; arranging from
// there usually reaches this node and clears its mark.
void layOut(Node& node) {
    Node* parent = node.parentNode();
    if (parent) layOut(*parent);
    if (!node.layoutDirty()) return;
    // Only a root or a hidden node can be left to do.
    Arranger& arranger = service<Arranger>().begin();
    // A node that its parent's flow places keeps its present size here, as only the parent can
    // work out its area; what lies below it is still arranged.
    if (!Arranger::flows(node)) arranger.fit(node);
    arranger.arrange(node);
}

}  // namespace engine
