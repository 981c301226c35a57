#pragma once

#include <memory>

#include "engine/core/math.h"

namespace engine {

class Texture;

/// Every face covers Latin, kana, Hangul and Han; they differ in the regional forms of shared characters.
enum class Font { Japanese, Korean, Chinese };

struct Typeface {
    Font font = Font::Japanese;
    bool bold = false;

    bool operator==(const Typeface&) const = default;
};

struct Glyph {
    /// None for a character without ink.
    const Texture* page = nullptr;
    Rect texels;
    /// In pixels around the pen's place on the baseline.
    Rect area;
};

/// Measures characters and keeps their pictures. Reached through `service<Fonts>()`; needs no window.
class Fonts {
public:
    Fonts();
    ~Fonts();

    /// The face of texts that were given none.
    Font defaultFont = Font::Japanese;

    /// In ems.
    float advance(Typeface face, char32_t character);
    /// `pixelSize` and `outline` count to the nearest half pixel. Valid until the next `trim`.
    const Glyph& glyph(Typeface face, char32_t character, float pixelSize, float outline);
    /// Forgets the pictures once they take too much memory. Call between frames.
    void trim();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
