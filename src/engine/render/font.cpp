/*
 * Measures characters and rasterises them with SDL_ttf, remembering both results under packed
 * 64-bit keys. Advances come from unhinted fonts at one fixed size. Pictures are rasterised at
 * doubled size, cropped to their ink, averaged down and packed into atlas pages. A glyph points
 * into its page, so glyphs and pages are dropped together.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>

#include "engine/render/sdl.h"

namespace engine {
namespace {

constexpr const char* RegularFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* BoldFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

/// The font's own units to the em, so that advances come out unrounded.
constexpr int MeasuringSize = 1000;
constexpr int PageSide = 1024;
// Tested only when trimming, so a single frame may go beyond it.
constexpr std::size_t MaxPages = 8;
// White even where clear, so that filtering across a glyph's edge changes only its opacity.
constexpr Pixel NoInk{255, 255, 255, 0};

/// Glyphs are rasterised at twice their size. They keep the doubled columns, which lets a letter stand between two
/// pixels and stay sharp; rows are averaged, and the baseline always lies on a pixel edge.
constexpr int Oversampling = 2;
/// In oversampled pixels. Larger text is stretched from this size.
constexpr int MaxRasterSize = 400;

using FontHandle = sdl::Owned<TTF_Font, TTF_CloseFont>;

struct TtfLibrary {
    TtfLibrary() { sdl::check(TTF_Init()); }
    ~TtfLibrary() { TTF_Quit(); }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

// Character in bits 0 to 23, size in 24 to 39, outline in 40 to 55, font from 56, bold in 63.
// Sizes from `oversampled` stop at 20,000 and so fit their 16 bits.
std::uint64_t keyOf(Typeface face, char32_t character, int size = 0, int outline = 0) {
    return std::uint64_t(character) | std::uint64_t(size) << 24 | std::uint64_t(outline) << 40 |
           std::uint64_t(face.font) << 56 | std::uint64_t(face.bold) << 63;
}

// Rounds to half pixels: 12.3 becomes 24.6, then 25, which stands for 12.5. Negative sizes and NaN
// give 0.
int oversampled(float pixels) { return pixels > 0 ? int(std::lround(std::min(pixels, 10'000.0f) * Oversampling)) : 0; }

/// An oversampled picture of one character; the pen is in pixels from its top left corner.
struct Raster {
    Bitmap bitmap;
    int penX = 0, penY = 0;

    int inkAt(int x, int y) const {
        return x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height ? bitmap.at(x, y).a : 0;
    }
};

Raster rasterise(TTF_Font* font, char32_t character, int size, int outline) {
    // The font keeps its outline between calls. It is cleared so that the metrics are those of the
    // bare glyph, and the outline is added to the pen position below.
    TTF_SetFontOutline(font, 0);
    sdl::check(TTF_SetFontSize(font, size));
    const int ascent = TTF_FontAscent(font);
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, character, &left, nullptr, nullptr, &top, nullptr);
    TTF_SetFontOutline(font, outline);
    const sdl::Surface surface(TTF_RenderGlyph32_Blended(font, character, {255, 255, 255, 255}));
    if (!surface) return {};
    // The picture starts left of the pen when the left bearing is negative: a bearing of -3 with
    // an outline of 2 puts the pen at 5. A glyph taller than the ascent likewise pushes the
    // baseline down.
    return {sdl::toBitmap(*surface), std::max(-left, 0) + outline, std::max(ascent, top) + outline};
}

/// Around the ink, with a clear margin for the filter and an even number of rows above and below the baseline.
std::optional<SDL_Rect> inkBox(const Raster& raster) {
    int left = raster.bitmap.width, right = -1, top = raster.bitmap.height, bottom = -1;
    for (int y = 0; y < raster.bitmap.height; ++y) {
        for (int x = 0; x < raster.bitmap.width; ++x) {
            if (raster.bitmap.at(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {};
    // Makes the distance to the baseline even, so that no averaged pair of rows straddles it. With
    // the pen at 30 and ink from row 11, the top becomes 8, which is 22 rows above.
    top -= Oversampling + ((top - raster.penY) & 1);
    // Averaging spreads the ink one column to the right. Ink in columns 10 to 20 gives a box of
    // columns 9 to 22, with one clear column left on either side of the result.
    return SDL_Rect{left - 1, top, right - left + 4, ((bottom - top) / Oversampling + 2) * Oversampling};
}

Bitmap filtered(const Raster& raster, const SDL_Rect& box) {
    Bitmap bitmap(box.w, box.h / Oversampling, NoInk);
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            const int x = box.x + column, y = box.y + row * Oversampling;
            const int ink =
                raster.inkAt(x - 1, y) + raster.inkAt(x, y) + raster.inkAt(x - 1, y + 1) + raster.inkAt(x, y + 1);
            bitmap.at(column, row).a = std::uint8_t(ink / 4);
        }
    }
    return bitmap;
}

/// Packs pictures into rows on square pages.
class Atlas {
public:
    Glyph add(const Bitmap& picture) {
        // A picture that does not fit starts a new row below the tallest of this one: at x 1000, a
        // width of 40 passes 1024. The caller must ensure that a picture fits on an empty page.
        if (m_x + picture.width > PageSide) {
            m_x = 0;
            m_y += std::exchange(m_rowHeight, 0);
        }
        if (m_pages.empty() || m_y + picture.height > PageSide) {
            m_pages.push_back(std::make_shared<Texture>("glyphs", Bitmap(PageSide, PageSide, NoInk)));
            m_x = m_y = m_rowHeight = 0;
        }
        m_pages.back()->paint(m_x, m_y, picture);
        m_x += picture.width;
        m_rowHeight = std::max(m_rowHeight, picture.height);
        return {m_pages.back().get(), m_pages.back()->patches().back()};
    }

    std::size_t pageCount() const { return m_pages.size(); }

private:
    // Shared, because the painter takes weak references to textures and releases its copy of a
    // page once the page is gone.
    std::vector<std::shared_ptr<Texture>> m_pages;
    int m_x = 0, m_y = 0, m_rowHeight = 0;
};

}  // namespace

struct Fonts::State {
    // Declared first, so destroyed last: the fonts must close before TTF_Quit runs.
    TtfLibrary library;
    // Kept apart because hinting and size belong to the font object. Drawing changes the size,
    // while measuring relies on it staying at MeasuringSize.
    std::unordered_map<std::uint64_t, FontHandle> measuringFonts, drawingFonts;
    std::unordered_map<std::uint64_t, float> advances;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    Atlas atlas;

    static TTF_Font* open(std::unordered_map<std::uint64_t, FontHandle>& fonts, Typeface face, int hinting) {
        FontHandle& font = fonts[keyOf(face, 0)];
        if (!font) {
            // The collection holds its faces in the order of the enumeration.
            font.reset(
                sdl::check(TTF_OpenFontIndex(face.bold ? BoldFile : RegularFile, MeasuringSize, long(face.font))));
            TTF_SetFontHinting(font.get(), hinting);
        }
        return font.get();
    }

    Glyph draw(Typeface face, char32_t character, int size, int outline) {
        const int rasterSize = std::min(size, MaxRasterSize);
        // The outline shrinks with the text: size 800 with outline 40 is rasterised as 400 with
        // 20. `size` must be at least 1, which `glyph` ensures.
        const int rasterOutline = std::min(outline * rasterSize / size, rasterSize / 4);
        const Raster raster =
            rasterise(open(drawingFonts, face, TTF_HINTING_LIGHT), character, rasterSize, rasterOutline);
        const std::optional<SDL_Rect> box = inkBox(raster);
        if (!box || box->w > PageSide || box->h > PageSide) return {};

        Glyph glyph = atlas.add(filtered(raster, *box));
        // From raster pixels to screen pixels, 0.5 up to MaxRasterSize and more beyond it. The
        // area's y points up from the baseline: pen 30, box top 8 and height 30 give -8, so the
        // glyph reaches 4 pixels below at scale 0.5.
        const float scale = float(size) / float(rasterSize * Oversampling);
        // Averaging neighbouring columns moved the ink half a column to the right.
        glyph.area = {(float(box->x - raster.penX) - 0.5f) * scale, float(raster.penY - box->y - box->h) * scale,
                      float(box->w) * scale, float(box->h) * scale};
        return glyph;
    }
};

Fonts::Fonts() : m_state(std::make_unique<State>()) {}

Fonts::~Fonts() = default;

float Fonts::advance(Typeface face, char32_t character) {
    const std::uint64_t key = keyOf(face, character);
    if (const auto known = m_state->advances.find(key); known != m_state->advances.end()) return known->second;
    // Stays 0 if the metrics cannot be read; the character then advances by nothing, and that is
    // remembered too.
    int units = 0;
    TTF_GlyphMetrics32(State::open(m_state->measuringFonts, face, TTF_HINTING_NONE), character, nullptr, nullptr,
                       nullptr, nullptr, &units);
    return m_state->advances[key] = float(units) / MeasuringSize;
}

const Glyph& Fonts::glyph(Typeface face, char32_t character, float pixelSize, float outline) {
    const int size = std::max(oversampled(pixelSize), 1), outlineWidth = oversampled(outline);
    const std::uint64_t key = keyOf(face, character, size, outlineWidth);
    if (const auto known = m_state->glyphs.find(key); known != m_state->glyphs.end()) return known->second;
    // The right side runs first, so a drawing that throws leaves no empty entry behind. References
    // to the map's values survive later insertions. A glyph without ink is remembered as well and
    // not rasterised again.
    return m_state->glyphs[key] = m_state->draw(face, character, size, outlineWidth);
}

void Fonts::trim() {
    if (m_state->atlas.pageCount() <= MaxPages) return;
    m_state->glyphs.clear();
    m_state->atlas = {};
}

}  // namespace engine
