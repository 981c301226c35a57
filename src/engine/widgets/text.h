#pragma once

#include <string>

#include "engine/render/text_layout.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/preferred_size.h"

namespace engine {

/// A label. The text is UTF-8 and always literal: there is no markup.
class Text : public Graphic, public PreferredSize {
public:
    const std::string& text() const { return m_settings.text; }
    void setText(std::string_view text);

    /// `Fonts::defaultFont` until set.
    Font font() const;
    void setFont(Font font);
    bool bold() const { return m_settings.bold; }
    void setBold(bool bold);
    float fontSize() const { return m_settings.fontSize; }
    void setFontSize(float size);
    /// Best fit: shrinks down to this size to stay in its box. 0 never shrinks.
    void setMinFontSize(float size);
    void setWrap(bool wrap);
    /// What does not fit even at the least size is cut off with "…" instead of running over.
    void setEllipsis(bool ellipsis);
    /// 1 puts lines 1.25 font sizes apart.
    void setLineSpacing(float spacing);

    /// Shares of the box: (0, 1) is the top left, (0.5, 0.5) the centre.
    Vec2 alignment{0.5f, 0.5f};
    Color outlineColor = colors::Clear;
    float outlineWidth = 2;
    Color shadowColor = colors::Clear;
    Vec2 shadowOffset{0, -2};

    /// At the full font size, with no wrapping.
    float preferredWidth() const override;
    float preferredHeight(float width) const override;

    /// The size after best fit.
    float shownFontSize() const { return arranged().fontSize; }
    /// Whether letters run out of the box.
    bool overflows() const { return arranged().overflows; }
    std::vector<std::string> shownLines() const;

    /// A rectangle of no width and one line's height, in the node's space, before the character at this byte offset.
    Rect caretAt(std::size_t offset) const;
    /// The byte offset of the gap between characters that is nearest to a point in the node's space.
    std::size_t offsetAt(Vec2 point) const;

    /// The colour is the letters' alone; only its alpha reaches the outline and the shadow.
    Color meshColor() const override { return colors::White.withAlpha(alpha()); }
    void buildMesh(Mesh& mesh, const MeshContext& context) override;
    void copyFrom(const Component& source, const CloneMap& copies) override;

protected:
    virtual Rect box() const;

private:
    struct Settings {
        std::string text;
        std::optional<Font> font;
        float fontSize = 26, minFontSize = 0, lineSpacing = 1;
        bool bold = false, wrap = true, ellipsis = false;
    };
    struct Arrangement {
        Vec2 boxSize;
        float fontSize = 0;
        TextLines lines;
        bool overflows = false;
    };
    struct Pass;

    template <class T>
    void change(T& setting, const T& value);
    Typeface typeface() const { return {font(), bold()}; }
    const TextLayout& layout() const;
    TextLines linesAt(float size, float width) const;
    Arrangement arrangeAt(float size, Vec2 boxSize) const;
    void cutToBox(Arrangement& arrangement) const;
    const Arrangement& arranged() const;
    std::size_t offsetOf(std::size_t letter) const;
    Rect lineArea(std::size_t line) const;
    bool isChangingScale(float scale);
    void addLetters(Mesh& mesh, const Pass& pass) const;

    Settings m_settings;
    mutable std::optional<TextLayout> m_layout;
    mutable std::optional<Arrangement> m_arrangement;
    float m_lastScale = 0;
    std::int64_t m_lastDrawnFrame = -2;
};

/// A label that stands in the world like a sprite. Its font size is in design pixels, 100 to the unit.
class WorldText : public Text {
public:
    Affine place(DrawState& state) const override;

protected:
    void onAttach() override;
    Rect box() const override;
};

}  // namespace engine
