#pragma once

#include <memory>

#include "engine/render/draw_list.h"

struct SDL_Renderer;

namespace engine {

/// Hands draw lists to an SDL renderer and keeps the uploaded copies of their textures.
class Painter {
public:
    explicit Painter(SDL_Renderer& renderer);
    ~Painter();

    /// Clears the target and draws the list with its top left corner at `corner`, in pixels from the target's.
    void paint(const DrawList& list, Vec2 corner);
    /// After the graphics device has lost them.
    void forgetTextures();
    std::vector<std::shared_ptr<const Texture>> uploadedTextures() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
