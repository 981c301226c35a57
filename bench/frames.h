#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/http.h"
#include "engine/platform/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_order.h"
#include "engine/render/sdl.h"

namespace bench {

using Stopwatch = std::chrono::steady_clock;

inline double millisecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

/// Reading a pixel back makes the driver finish the frame inside the measurement.
inline double millisecondsToDraw(const std::function<void()>& frame) {
    const auto start = Stopwatch::now();
    frame();
    const SDL_Rect corner{0, 0, 1, 1};
    engine::Pixel pixel;
    SDL_RenderReadPixels(&engine::service<engine::Display>().renderer(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel,
                         sizeof pixel);
    return millisecondsSince(start);
}

inline double median(std::vector<double> values) {
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

/// Of a frame of the running client up to its finished draw list, over two minutes of play, at 30 frames a second.
inline double slowFrameMilliseconds() {
    std::vector<double> times(3600);
    engine::DrawList list;
    for (double& time : times) {
        engine::waitForHttp();
        const auto start = Stopwatch::now();
        engine::Engine::current().step();
        engine::drawScene(list);
        time = millisecondsSince(start);
    }
    std::ranges::sort(times);
    return times[times.size() * 99 / 100];
}

}  // namespace bench
