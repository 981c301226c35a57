/*
 * Decodes, saves and filters bitmaps, and backs textures with either PNG bytes or pixels. PNG
 * bytes pass a header check before SDL_image decodes them, and the result is converted to RGBA. A
 * texture made from a PNG keeps the bytes and decodes them anew at each call; one made from a
 * bitmap holds pixels that `paint` changes in place. Halving and edge bleeding share one
 * alpha-weighted mean.
 */
#include "engine/render/texture.h"

#include <SDL_image.h>

#include "engine/assets/bundle.h"
#include "engine/render/sdl.h"

namespace engine {
namespace {

constexpr std::uint32_t MaxSide = 8192;

std::runtime_error badPicture(const std::string& name, std::string_view reason) {
    return std::runtime_error(fmt::format("{}: not a usable PNG picture ({})", name, reason));
}

std::pair<int, int> pngSize(const std::string& name, std::string_view bytes) {
    // The explicit length keeps the zero bytes, at the first of which the text would otherwise
    // end. The eight bytes after it are the two sides.
    constexpr std::string_view Signature{"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16};
    if (bytes.size() < Signature.size() + 8 || !bytes.starts_with(Signature)) throw badPicture(name, "bad header");
    const auto side = [&](std::size_t offset) {
        std::uint32_t value = 0;
        // The highest byte comes first: 0, 0, 4, 0 gives 1024. Without the cast, a byte from 0x80
        // up could be sign-extended and spoil the higher bits.
        for (const char byte : bytes.substr(offset, 4)) value = value << 8 | std::uint8_t(byte);
        if (value == 0 || value > MaxSide) throw badPicture(name, fmt::format("a side of {} pixels", value));
        return int(value);
    };
    return {side(Signature.size()), side(Signature.size() + 4)};
}

Bitmap decodeAs(const char* format, const std::string& name, const std::string& bytes) {
    // The 1 has SDL_image close the stream, also when loading fails.
    const sdl::Surface loaded(IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, format));
    if (!loaded) throw badPicture(name, IMG_GetError());
    return sdl::toBitmap(*loaded);
}

/// The alpha-weighted mean of the pixels in a square, cut to the bitmap.
Pixel meanAround(const Bitmap& bitmap, int left, int top, int side) {
    // The far sides are taken before `left` and `top` are clamped: a square of 3 from -1 ends at 2
    // and so covers two columns, not three.
    const int right = std::min(left + side, bitmap.width), bottom = std::min(top + side, bitmap.height);
    left = std::max(left, 0);
    top = std::max(top, 0);
    int red = 0, green = 0, blue = 0, alpha = 0;
    const Pixel* row = &bitmap.at(0, top);
    for (int y = top; y < bottom; ++y, row += bitmap.width) {
        for (const Pixel* pixel = row + left; pixel < row + right; ++pixel) {
            red += pixel->r * pixel->a;
            green += pixel->g * pixel->a;
            blue += pixel->b * pixel->a;
            alpha += pixel->a;
        }
    }
    // Without any visible pixel there is no colour to weigh, and the divisions below would be by
    // zero.
    if (alpha == 0) return {};
    // Colours are divided by the alpha sum, alpha by the number of pixels: one opaque red pixel
    // among three clear ones gives full red with an alpha of 63.
    return {std::uint8_t(red / alpha), std::uint8_t(green / alpha), std::uint8_t(blue / alpha),
            std::uint8_t(alpha / ((right - left) * (bottom - top)))};
}

}  // namespace

Bitmap::Bitmap(int columns, int rows, Pixel fill)
    : width(columns), height(rows), pixels(std::size_t(columns) * std::size_t(rows), fill) {}

Bitmap Bitmap::decodePng(const std::string& name, const std::string& bytes) {
    // Called for its checks alone, so that a picture with too long a side is refused before its
    // pixels are decoded.
    pngSize(name, bytes);
    return decodeAs("PNG", name, bytes);
}

Bitmap Bitmap::decodePngOrJpeg(const std::string& name, const std::string& bytes) {
    return bytes.starts_with("\xff\xd8\xff") ? decodeAs("JPG", name, bytes) : decodePng(name, bytes);
}

void Bitmap::savePng(const std::filesystem::path& path) const {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // The surface borrows the bitmap's pixels rather than copying them. Saving only reads them, so
    // the cast changes nothing.
    const sdl::Surface surface(sdl::check(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(pixels.data()), width, height, 32, pitch(), SDL_PIXELFORMAT_RGBA32)));
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw std::runtime_error(fmt::format("{}: {}", path.string(), IMG_GetError()));
    }
}

Bitmap Bitmap::halved() const {
    // Rounding up keeps an odd last row or column: 5 by 3 becomes 3 by 2.
    Bitmap half((width + 1) / 2, (height + 1) / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) half.at(x, y) = meanAround(*this, 2 * x, 2 * y, 2);
    }
    return half;
}

// Works in place. A filled pixel keeps alpha 0 and so has no weight in later means: colour spreads
// by one pixel only, and the order of the scan does not matter.
void Bitmap::bleedEdges() {
    for (int y = 0; y < height; ++y) {
        Pixel* row = &at(0, y);
        // At the top and bottom the row stands in for its missing neighbour, so nothing outside
        // the bitmap is read.
        const Pixel *above = y > 0 ? row - width : row, *below = y + 1 < height ? row + width : row;
        // One bit for each of the last three columns that has a visible pixel in these three rows.
        unsigned visible = 0;
        // Starts one column early so that column 0 is already in `visible` when x reaches 0.
        for (int x = -1; x < width; ++x) {
            const int next = x + 1;
            visible = (visible << 1 & 7) | unsigned(next < width && (above[next].a | row[next].a | below[next].a));
            if (x < 0 || !visible || row[x].a != 0) continue;
            const Pixel mean = meanAround(*this, x - 1, y - 1, 3);
            row[x] = {mean.r, mean.g, mean.b, 0};
        }
    }
}

std::shared_ptr<Texture> Texture::load(Bundle& bundle, const std::string& entry) {
    return std::make_shared<Texture>(assetNameOf(entry), bundle.read(entry));
}

Texture::Texture(std::string name, std::string png) : m_name(std::move(name)), m_png(std::move(png)) {
    // Reads the members, since the parameters have been moved from.
    std::tie(m_width, m_height) = pngSize(m_name, m_png);
}

// The sizes come from `m_bitmap`, which is declared before them and therefore already filled.
Texture::Texture(std::string name, Bitmap bitmap)
    : m_name(std::move(name)), m_bitmap(std::move(bitmap)), m_width(m_bitmap.width), m_height(m_bitmap.height) {}

// Bytes that passed the constructor's header check are never empty, so empty ones mean a texture
// made from a bitmap.
Bitmap Texture::decode() const { return m_png.empty() ? m_bitmap : Bitmap::decodePng(m_name, m_png); }

void Texture::paint(int x, int y, const Bitmap& patch) {
    // Copied row by row, as the two widths may differ. The patch must lie within the bitmap:
    // nothing is clipped.
    for (int row = 0; row < patch.height; ++row) std::copy_n(&patch.at(0, row), patch.width, &m_bitmap.at(x, y + row));
    m_patches.push_back({float(x), float(y), float(patch.width), float(patch.height)});
}

}  // namespace engine
