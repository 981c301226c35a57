#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/http.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_order.h"

namespace bench {

using Stopwatch = std::chrono::steady_clock;

inline double millisecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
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
