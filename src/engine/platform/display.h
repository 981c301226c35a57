#pragma once

#include <string>

#include "engine/render/painter.h"

struct SDL_Window;

namespace engine {

/// The SDL window and its renderer: `service<Display>()`. Neither exists until something must be rasterised.
class Display {
public:
    Display();
    ~Display();

    bool isOpen() const { return m_device != nullptr; }
    /// A resizable window of a size that fits the desktop.
    void openWindow(const std::string& title);
    /// These three open an off-screen window of the screen's size if there is none.
    SDL_Window& window();
    SDL_Renderer& renderer();
    Painter& painter();

    /// Makes the screen the letterboxed part of the window as it is now.
    void followWindowSize();
    /// Window coordinates run from the top left and may be coarser than pixels.
    Vec2 windowToScreen(Vec2 point) const { return m_windowToScreen.apply(point); }
    Rect screenToWindow(const Rect& area) const { return m_windowToScreen.inverse().bounds(area); }

    /// Draws the scene and shows it.
    void present();
    Bitmap capture();

private:
    struct Device;

    Device& device();
    void paintScene(Vec2 corner);

    std::unique_ptr<Device> m_device;
    DrawList m_list;
    Vec2 m_corner;
    Affine m_windowToScreen;
};

}  // namespace engine
