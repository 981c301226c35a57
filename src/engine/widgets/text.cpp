/*
 * Breaks a label's text into lines, shrinks or cuts them to fit a box, and turns them into glyph
 * quads. The setters go through change(), which drops the cached layout and arrangement; both are
 * rebuilt when next asked for. Drawing and the caret methods read the same arrangement, and
 * lineArea() places its lines for both, so a caret stands where the letters are drawn. Line widths
 * and heights are in ems and become design pixels when multiplied by the font size.
 */
#include "engine/widgets/text.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

constexpr float Unbounded = std::numeric_limits<float>::infinity();
// In ems.
constexpr float BaselineBelowLineMiddle = 0.38f;
/// The blank above the first line's ink and below the last one's, which may stick out of the box.
constexpr float Leading = 0.25f;
/// In design pixels.
constexpr float Tolerance = 0.5f;

}  // namespace

REGISTER_COMPONENT(Text, Graphic, alignment, outlineColor, outlineWidth, shadowColor, shadowOffset);
REGISTER_COMPONENT(WorldText, Text);

/// One layer of the letters: shadow, outline or fill.
struct Text::Pass {
    Affine toScreen;
    /// Pixels of the glyph pictures to one design pixel.
    float density = 1;
    bool snapped = false;
    Color color;
    // In design pixels; addLetters() multiplies it by the density for the glyph.
    float outline = 0;
    Vec2 offset;
};

// Setting an equal value again keeps both caches. The arrangement goes together with the layout
// because its lines are index ranges into the layout's letters.
template <class T>
void Text::change(T& setting, const T& value) {
    if (setting == value) return;
    setting = value;
    m_layout.reset();
    m_arrangement.reset();
    node()->markLayoutDirty();
}

void Text::setText(std::string_view text) { change(m_settings.text, std::string(text)); }
void Text::setFont(Font font) { change(m_settings.font, std::optional(font)); }
void Text::setBold(bool bold) { change(m_settings.bold, bold); }
// At least 1, since linesAt() divides by the size. NaN becomes 1 too, as std::max keeps its first
// argument when the comparison is false.
void Text::setFontSize(float size) { change(m_settings.fontSize, std::max(1.0f, size)); }
void Text::setMinFontSize(float size) { change(m_settings.minFontSize, size); }
void Text::setWrap(bool wrap) { change(m_settings.wrap, wrap); }
void Text::setEllipsis(bool ellipsis) { change(m_settings.ellipsis, ellipsis); }
void Text::setLineSpacing(float spacing) { change(m_settings.lineSpacing, spacing); }

Font Text::font() const { return m_settings.font.value_or(service<Fonts>().defaultFont); }

Rect Text::box() const { return node()->rect(); }

// Measured in ems, so one layout serves all the sizes that arranged() tries.
const TextLayout& Text::layout() const {
    if (!m_layout) m_layout.emplace(service<Fonts>(), typeface(), text());
    return *m_layout;
}

// Turns the width into ems: a box 260 wide at size 26 leaves 10 ems to a line.
TextLines Text::linesAt(float size, float width) const {
    return layout().breakLines(m_settings.wrap ? width / size : Unbounded);
}

// Rounded up, as a box even a fraction narrower than the text could wrap its last word.
float Text::preferredWidth() const { return std::ceil(linesAt(fontSize(), Unbounded).width() * fontSize()); }

float Text::preferredHeight(float width) const {
    return std::ceil(linesAt(fontSize(), width).height(m_settings.lineSpacing) * fontSize());
}

Text::Arrangement Text::arrangeAt(float size, Vec2 boxSize) const {
    Arrangement result{boxSize, size, linesAt(size, boxSize.x)};
    const Vec2 ink = Vec2{result.lines.width(), result.lines.height(m_settings.lineSpacing) - Leading} * size;
    result.overflows = ink.x > 0 && (ink.x > boxSize.x + Tolerance || ink.y > boxSize.y + Tolerance);
    return result;
}

// Counts the lines that fit, the first one apart from the rest. At size 20 and spacing 1, a box 70
// high has 3.5 ems of room; 2.5 are spare after the first line, enough for 2 more at 1.25 each, so
// 3 lines stay.
void Text::cutToBox(Arrangement& arrangement) const {
    const Vec2 room = arrangement.boxSize / arrangement.fontSize;
    const float spare = room.y + Leading - TextLines::LineHeight;
    const float moreLines = spare / (TextLines::LineHeight * m_settings.lineSpacing);
    // One line stays however low the box. The cap comes before the cast because a spacing of 0 can
    // make the quotient infinite, and converting that to an integer is undefined.
    const auto maxLines = 1 + std::size_t(moreLines > 0 ? std::min(moreLines, 1e6f) : 0);
    layout().shorten(arrangement.lines, maxLines, room.x, service<Fonts>().advance(typeface(), TextLayout::Ellipsis));
    arrangement.overflows = spare * arrangement.fontSize < -Tolerance;
}

// Tries the full size first, then one less each time, ending exactly on the least: from 23 down to
// 20.5 it tries 23, 22, 21 and 20.5. The reference holds until a setting or the box size changes.
const Text::Arrangement& Text::arranged() const {
    const Vec2 boxSize = box().size();
    if (m_arrangement && m_arrangement->boxSize == boxSize) return *m_arrangement;

    const float least = m_settings.minFontSize > 0 ? std::min(m_settings.minFontSize, fontSize()) : fontSize();
    Arrangement best = arrangeAt(fontSize(), boxSize);
    while ((best.overflows || best.lines.splitsWord) && best.fontSize > least) {
        best = arrangeAt(std::max(best.fontSize - 1, least), boxSize);
    }
    // A split word alone is a reason to shrink, but not to cut.
    if (best.overflows && m_settings.ellipsis) cutToBox(best);
    return m_arrangement.emplace(std::move(best));
}

// Letters count characters and the text counts bytes: in "éa" the a is letter 1 at byte 2. The
// index past the last letter gives the text's end.
std::size_t Text::offsetOf(std::size_t letter) const {
    return letter < layout().letters().size() ? layout().letters()[letter].offset : text().size();
}

std::vector<std::string> Text::shownLines() const {
    std::vector<std::string> shown;
    for (const TextLine& line : arranged().lines.all) {
        const std::size_t begin = offsetOf(line.begin);
        shown.push_back(text().substr(begin, offsetOf(line.end) - begin) + (line.ellipsis ? "…" : ""));
    }
    return shown;
}

// The block of lines is aligned as a whole vertically, but each line by its own width
// horizontally. With y pointing up, three lines of height 25 at spacing 1 start 50, 25 and 0 above
// the block's bottom.
Rect Text::lineArea(std::size_t line) const {
    const Arrangement& shown = arranged();
    const float lineHeight = TextLines::LineHeight * shown.fontSize;
    const Vec2 size = Vec2{shown.lines.all[line].width, shown.lines.height(m_settings.lineSpacing)} * shown.fontSize;
    const Vec2 corner = box().at(alignment) - size * alignment;
    return {corner.x, corner.y + size.y - lineHeight * (1 + float(line) * m_settings.lineSpacing), size.x, lineHeight};
}

Rect Text::caretAt(std::size_t offset) const {
    const std::vector<TextLine>& lines = arranged().lines.all;
    std::size_t line = 0;
    while (line + 1 < lines.size() && offsetOf(lines[line + 1].begin) <= offset) ++line;
    Rect caret = lineArea(line);
    caret.width = 0;
    // An offset inside a multi-byte character puts the caret after that character; one past the
    // text puts it at the end.
    for (std::size_t letter = lines[line].begin; letter < lines[line].end && offsetOf(letter) < offset; ++letter) {
        caret.x += layout().letters()[letter].advance * shownFontSize();
    }
    return caret;
}

std::size_t Text::offsetAt(Vec2 point) const {
    const std::vector<TextLine>& lines = arranged().lines.all;
    std::size_t line = 0;
    while (line + 1 < lines.size() && point.y < lineArea(line).y) ++line;
    std::size_t letter = lines[line].begin;
    for (float pen = lineArea(line).x; letter < lines[line].end; ++letter) {
        const float advance = layout().letters()[letter].advance * shownFontSize();
        // The middle of a letter decides: with an advance of 10, a point 4 in falls before it and
        // one 6 in after it.
        if (point.x < pen + advance / 2) break;
        pen += advance;
    }
    return offsetOf(letter);
}

// Records the frame and scale as it compares them, so it may run only once per mesh build. The
// scale's exchange stands left of && so that it is stored even after a pause in drawing.
bool Text::isChangingScale(float scale) {
    const std::int64_t frame = frameClock().frame;
    const bool drawnJustBefore = std::exchange(m_lastDrawnFrame, frame) + 1 >= frame;
    return std::abs(std::exchange(m_lastScale, scale) - scale) > scale * 1e-4f && drawnJustBefore;
}

void Text::buildMesh(Mesh& mesh, const MeshContext& context) {
    const Affine& toScreen = context.toScreen;
    const float scale = std::max(toScreen.xAxis.length(), toScreen.yAxis.length());
    // A zero, infinite or NaN scale would spoil the logarithm and the divisions by density below.
    if (text().empty() || !std::isnormal(scale)) return;

    // While a label grows or shrinks it is stretched from a few sizes, or every frame would rasterise it anew.
    const bool changing = isChangingScale(scale);
    // Rounds up to a half power of two, so a picture is shrunk and not enlarged: a scale of 1.1
    // gives about 1.41, and 1.5 gives 2.
    const float density = changing ? std::exp2(std::ceil(std::log2(scale) * 2) / 2) : scale;
    // Snapping a baseline while the scale changes would make it jump by whole pixels. The last
    // test guards the division in addLetters().
    const bool snapped = !changing && toScreen.xAxis.y == 0 && toScreen.yAxis.x == 0 && toScreen.yAxis.y != 0;
    const float outline = outlineColor.a > 0 ? outlineWidth : 0;
    if (shadowColor.a > 0) addLetters(mesh, {toScreen, density, snapped, shadowColor, outline, shadowOffset});
    if (outline > 0) addLetters(mesh, {toScreen, density, snapped, outlineColor, outline});
    addLetters(mesh, {toScreen, density, snapped, color().withAlpha(1)});
}

void Text::addLetters(Mesh& mesh, const Pass& pass) const {
    Fonts& fonts = service<Fonts>();
    const Typeface face = typeface();
    const float size = shownFontSize();
    const auto add = [&](char32_t character, Vec2 pen) {
        const Glyph& glyph = fonts.glyph(face, character, size * pass.density, pass.outline * pass.density);
        if (!glyph.page) return;
        const Rect area = Rect::between(pen + glyph.area.min() / pass.density, pen + glyph.area.max() / pass.density);
        mesh.push_back(Quad::of(*glyph.page, glyph.texels, area, pass.color));
    };

    const std::vector<TextLine>& lines = arranged().lines.all;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        Vec2 pen = lineArea(line).at({0, 0.5f}) + pass.offset - Vec2{0, BaselineBelowLineMiddle * size};
        const float baseline = pass.toScreen.apply(pen).y;
        // Turns the rounding back into design pixels: a baseline at 100.25 with a y scale of 2
        // moves the pen by -0.125.
        if (pass.snapped) pen.y += (std::round(baseline) - baseline) / pass.toScreen.yAxis.y;
        for (std::size_t index = lines[line].begin; index < lines[line].end; ++index) {
            const TextLayout::Letter& letter = layout().letters()[index];
            if (letter.advance > 0) add(letter.character, pen);
            pen.x += letter.advance * size;
        }
        if (lines[line].ellipsis) add(TextLayout::Ellipsis, pen);
    }
}

void Text::copyFrom(const Component& source, const CloneMap& copies) {
    Graphic::copyFrom(source, copies);
    m_settings = static_cast<const Text&>(source).m_settings;
}

void WorldText::onAttach() { setWrap(false); }

// Shrinks design pixels to world units, while box() enlarges the node's rectangle by the same
// factor; the two must stay inverse, or the text would no longer match its node.
Affine WorldText::place(DrawState& state) const {
    return placeInWorld(state) * Affine::of({}, 0, Vec2{1, 1} / Screen::DesignPixelsPerUnit);
}

Rect WorldText::box() const {
    const Rect rect = node()->rect();
    return Rect::between(rect.min() * Screen::DesignPixelsPerUnit, rect.max() * Screen::DesignPixelsPerUnit);
}

}  // namespace engine
