#pragma once

#include <filesystem>
#include <string>

#include "engine/render/texture.h"

namespace engine {

class Engine;

/// Opens the desktop window and steps the engine in real time until it quits or the window is closed.
void runInWindow(Engine& engine, const std::string& title);

/// Draws the scene as it stands. With no window open, the first call sets up an off-screen one.
Bitmap captureScreen();
void saveScreenshot(const std::filesystem::path& path);

/// The textures that the graphics device holds now; none before anything was drawn.
std::vector<std::shared_ptr<const Texture>> loadedTextures();
/// The SDL render driver in use, such as "opengl"; empty before anything was drawn.
std::string graphicsDriverName();

}  // namespace engine
