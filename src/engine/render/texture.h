#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/live_count.h"
#include "engine/core/math.h"

namespace engine {

class Bundle;

/// Alpha is straight, not multiplied into the colour.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static constexpr Pixel of(Color color) { return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)}; }
    /// The share is clamped first, so adding a half rounds a value that is never negative. It runs for every vertex.
    static constexpr std::uint8_t byte(float share) {
        return std::uint8_t(clamp01(share) * 255 + 0.5f);  // NOLINT(bugprone-incorrect-roundings): never negative
    }
    bool operator==(const Pixel&) const = default;
};

/// Rows run from the top down.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int columns, int rows, Pixel fill = {});

    /// Throws an error that starts with `name`.
    static Bitmap decodePng(const std::string& name, const std::string& bytes);
    static Bitmap decodePngOrJpeg(const std::string& name, const std::string& bytes);
    void savePng(const std::filesystem::path& path) const;

    int pitch() const { return width * int(sizeof(Pixel)); }
    Pixel& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    const Pixel& at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    /// Half the size each way, colours weighted by their alpha.
    Bitmap halved() const;
    /// Gives clear pixels the colour of their visible neighbours, so that filtering leaves no dark fringe.
    void bleedEdges();
};

/// A picture. A PNG stays compressed until it is first drawn; only its header is read before that.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    static constexpr std::array extensions{".png"};
    static std::shared_ptr<Texture> load(Bundle& bundle, const std::string& entry);

    /// Throws, naming the picture, when the bytes do not begin like a PNG of a drawable size.
    Texture(std::string name, std::string png);
    Texture(std::string name, Bitmap bitmap);

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Vec2 size() const { return {float(m_width), float(m_height)}; }
    std::size_t memorySize() const { return std::size_t(m_width) * std::size_t(m_height) * sizeof(Pixel); }

    /// Throws when the PNG is damaged.
    Bitmap decode() const;

    /// Only for a texture made from a bitmap. One that has been painted on is never drawn from smaller copies.
    void paint(int x, int y, const Bitmap& patch);
    const Bitmap& bitmap() const { return m_bitmap; }
    /// The pixel rectangles painted so far, oldest first.
    const std::vector<Rect>& patches() const { return m_patches; }

    /// For a picture always drawn at its own size on whole pixels: each pixel takes its texel as it is, unfiltered,
    /// which costs a software rasteriser less and looks the same there.
    void setPixelForPixel(bool pixelForPixel) { m_pixelForPixel = pixelForPixel; }
    bool pixelForPixel() const { return m_pixelForPixel; }
    /// Said by its owner where every pixel has full alpha: drawn in full colour, it covers what lies beneath without
    /// blending.
    void setOpaque(bool opaque) { m_opaque = opaque; }
    bool opaque() const { return m_opaque; }

private:
    std::string m_name;
    std::string m_png;
    Bitmap m_bitmap;
    std::vector<Rect> m_patches;
    [[no_unique_address]] LiveCount<Texture> m_counted;
    int m_width = 0, m_height = 0;
    bool m_pixelForPixel = false, m_opaque = false;
};

}  // namespace engine
