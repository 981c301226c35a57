/*
 * Gives SDL's C objects an owner that frees them and turns its failed calls into exceptions
 * carrying SDL's error text.
 */
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>

#include "engine/render/texture.h"

/// For the engine's own .cpp files only.
namespace engine::sdl {

template <auto Release>
struct Releaser {
    void operator()(auto* object) const { Release(object); }
};

template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;

template <class T>
T* check(T* result) {
    if (!result) throw std::runtime_error(SDL_GetError());
    return result;
}

// Only a negative value counts as failure; zero and positive results pass.
inline void check(int result) {
    if (result < 0) throw std::runtime_error(SDL_GetError());
}

inline Bitmap toBitmap(SDL_Surface& surface) {
    // The format changes here, into a surface whose rows may be padded; the second conversion
    // keeps the format and packs the rows to the bitmap's pitch.
    const Surface converted(check(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0)));
    Bitmap bitmap(surface.w, surface.h);
    check(SDL_ConvertPixels(bitmap.width, bitmap.height, SDL_PIXELFORMAT_RGBA32, converted->pixels, converted->pitch,
                            SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), bitmap.pitch()));
    return bitmap;
}

}  // namespace engine::sdl
