#pragma once

#include <filesystem>
#include <string>

#include "engine/render/texture.h"

namespace engine {

class Engine;

/// Opens the desktop window and gives the screen its size: call it before the first scene is built.
void openWindow(const std::string& title);
/// Steps and draws the engine in real time until it asks to quit or the window is closed. While the window is
/// minimised the engine is paused and no frame runs.
void runFrameLoop(Engine& engine);

/// Draws the scene as it stands. With no window open, the first call sets up an off-screen one.
Bitmap captureScreen();
void saveScreenshot(const std::filesystem::path& path);

/// The textures that the graphics device holds now; none before anything was drawn.
std::vector<std::shared_ptr<const Texture>> loadedTextures();
/// The SDL render driver in use, such as "opengl"; empty before anything was drawn.
std::string graphicsDriverName();

}  // namespace engine
