/*
 * Owns the SDL window with its renderer and painter, and relates window coordinates, output pixels
 * and the game's screen. Asking for any of the three creates an off-screen device unless one
 * exists already; `openWindow` replaces whatever is there with a visible one. `followWindowSize`
 * works out the corner and the mapping that later frames and pointer positions depend on.
 * `present` paints the scene at that corner of the window, while `capture` paints it into a
 * texture without the bars around it.
 */
#include "engine/platform/display.h"

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/draw_order.h"
#include "engine/render/font.h"
#include "engine/render/screen.h"
#include "engine/render/sdl.h"

namespace engine {
namespace {

/// Leaves room for the title bar and the desktop's panels.
constexpr float DesktopShare = 0.9f;
constexpr int MinWindowWidth = 180, MinWindowHeight = 320;

struct VideoSubsystem {
    explicit VideoSubsystem(bool offscreen) {
        // Only a frame loop answers the quit event that SDL would turn an interrupt into.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // The override priority wins even over a driver named in the environment.
        if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
        // Cleared before the result is checked, so that neither a failure nor a later visible
        // window inherits the off-screen driver.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        sdl::check(result);
    }
    ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

Vec2 sizeForDesktop() {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return Screen::DesignSize;
    return Screen::DesignSize * std::min({1.0f, float(desktop.w) * DesktopShare / Screen::DesignSize.x,
                                          float(desktop.h) * DesktopShare / Screen::DesignSize.y});
}

SDL_Window* createWindow(const std::string& title, Vec2 size, Uint32 flags) {
    return sdl::check(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x),
                                       int(size.y), flags));
}

}  // namespace

struct Display::Device {
    /// Off screen.
    explicit Device(Vec2 size)
        : video(true),
          window(createWindow("", size, SDL_WINDOW_HIDDEN)),
          renderer(sdl::check(SDL_CreateRenderer(window.get(), -1, 0))) {}

    explicit Device(const std::string& title)
        : video(false),
          window(createWindow(title, sizeForDesktop(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)),
          renderer(sdl::check(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC))) {
        SDL_SetWindowMinimumSize(window.get(), MinWindowWidth, MinWindowHeight);
    }

    // The order of these members matters: SDL must run before the window exists, the renderer
    // needs the window, and the painter needs the renderer. Destruction runs the other way, so
    // that SDL quits last.
    VideoSubsystem video;
    sdl::Owned<SDL_Window, SDL_DestroyWindow> window;
    sdl::Owned<SDL_Renderer, SDL_DestroyRenderer> renderer;
    Painter painter{*renderer};
};

Display::Display() = default;

Display::~Display() = default;

void Display::openWindow(const std::string& title) {
    // The old device must be gone before the new one is made. SDL counts its users and would
    // otherwise keep the running driver, so a window opened after an off-screen one would stay off
    // screen.
    m_device.reset();
    m_device = std::make_unique<Device>(title);
    if (SDL_GetCurrentVideoDriver() == std::string_view("offscreen"))
        logWarning("No desktop: the window is off screen");
    followWindowSize();
}

Display::Device& Display::device() {
    if (!m_device) m_device = std::make_unique<Device>(service<Screen>().size);
    return *m_device;
}

SDL_Window& Display::window() { return *device().window; }

SDL_Renderer& Display::renderer() { return *device().renderer; }

Painter& Display::painter() { return device().painter; }

void Display::followWindowSize() {
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(&window(), &width, &height);
    SDL_GetRendererOutputSize(&renderer(), &pixelWidth, &pixelHeight);
    // With no size to divide by, the last good area and mapping stay in use.
    if (width <= 0 || pixelWidth <= 0) return;
    const Rect area = letterbox({float(pixelWidth), float(pixelHeight)});
    // A window 800 units wide with an output of 1600 pixels has a density of 2.
    const float density = float(pixelWidth) / float(width);
    service<Screen>().size = area.size();
    m_corner = area.min();
    // Scales window units to pixels, takes off the left bar and turns the y axis upwards. With a
    // density of 2 and a left bar of 100 pixels, x = 60 becomes 60 * 2 - 100 = 20; y = 0 becomes
    // the area's lower edge in pixels, and that edge becomes 0.
    m_windowToScreen = Affine::of({-area.x, area.max().y}, 0, {density, -density});
}

void Display::paintScene(Vec2 corner) {
    service<Fonts>().trim();
    drawScene(m_list);
    painter().paint(m_list, corner);
}

void Display::present() {
    paintScene(m_corner);
    SDL_RenderPresent(&renderer());
}

Bitmap Display::capture() {
    const Vec2 size = service<Screen>().size;
    Bitmap picture(int(size.x), int(size.y));
    const sdl::Owned<SDL_Texture, SDL_DestroyTexture> target(sdl::check(SDL_CreateTexture(
        &renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, picture.width, picture.height)));
    sdl::check(SDL_SetRenderTarget(&renderer(), target.get()));
    // The texture is just the size of the screen, so the scene starts at its corner and not at
    // `m_corner`.
    paintScene({});
    // Reads from the current render target, so it must come before the window is made the target
    // again.
    sdl::check(
        SDL_RenderReadPixels(&renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), picture.pitch()));
    SDL_SetRenderTarget(&renderer(), nullptr);
    return picture;
}

Bitmap captureScreen() { return service<Display>().capture(); }

void saveScreenshot(const std::filesystem::path& path) { captureScreen().savePng(path); }

std::vector<std::shared_ptr<const Texture>> loadedTextures() {
    // Asked first because `painter` would open an off-screen window just to report that it holds
    // no textures.
    if (!service<Display>().isOpen()) return {};
    return service<Display>().painter().uploadedTextures();
}

std::string graphicsDriverName() {
    SDL_RendererInfo info;
    const bool known = service<Display>().isOpen() && SDL_GetRendererInfo(&service<Display>().renderer(), &info) == 0;
    return known ? info.name : "";
}

}  // namespace engine
