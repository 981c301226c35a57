#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "engine/platform/display.h"
#include "engine/render/sdl.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "screens/growth/growth_popup.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/veteran.h"
#include "ui/buy_resource_popup.h"

// A fade that hides what its parts cover draws them apart, as one picture, and lays that on the screen. Each measure
// is the ratio of a frame with such a fade half way to the same frame at rest, with the battle going on behind. The
// aims: 1.5 times for the screen-sized notice, one extra copy of what it covers, and 1.2 for a growth popup's close
// button.

namespace {

using bench::millisecondsSince;
using bench::Stopwatch;

/// The real client and server, with six heroes fighting on at home.
class Session : public GameTest {
public:
    Session() {
        support::makeVeteran(server, userId, 20);
        logIn();
    }

    /// Once a finger can reach it, for a scene's cover lifts a little after its road has settled.
    void tap(const std::string& button) {
        ui.waitUntil(button, [&] { return support::Driver::canTap(button); });
        ui.tap(button);
    }
    void settle() { ui.settle(); }

private:
    void TestBody() override {}
};

/// Reading a pixel back makes the driver finish the frame inside the measurement.
double millisecondsToPaint() {
    const auto start = Stopwatch::now();
    engine::service<engine::Display>().present();
    const SDL_Rect corner{0, 0, 1, 1};
    engine::Pixel pixel;
    SDL_RenderReadPixels(&engine::service<engine::Display>().renderer(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel,
                         sizeof pixel);
    return millisecondsSince(start);
}

double median(std::vector<double> values) {
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

/// The same frame, at rest and then faded, in turns, so that a busy machine slows both alike.
void measureFade(benchmark::State& state, const std::function<void(float)>& setAlpha) {
    constexpr int Frames = 300;
    std::vector<double> atRest, fading;
    for (int frame = 0; frame < Frames; ++frame) {
        setAlpha(1);
        atRest.push_back(millisecondsToPaint());
        setAlpha(0.5f);
        fading.push_back(millisecondsToPaint());
    }
    setAlpha(1);
    state.counters["atRest ms"] = median(atRest);
    state.counters["fading ms"] = median(fading);
    state.counters["ratio x"] = median(fading) / median(atRest);
}

void fadingNotice(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        Session session;
        Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(437);
        session.settle();
        const Ref<engine::FadeGroup> fade = Buy_Resource_Popup::inst()->scaleObject->get<engine::FadeGroup>();
        measureFade(state, [&](float alpha) { fade->setAlpha(alpha); });
    }
}
BENCHMARK(fadingNotice)->Iterations(1);

void fadingCloseButton(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        Session session;
        session.tap("OnClick_PlayTeam");
        session.tap("OnClick_TrainPopup_Open");
        session.settle();
        const Ref<Image> button = engine::findComponent<GrowthPopup>()->closeBtnObj->get<Image>();
        measureFade(state, [&](float alpha) { button->setAlpha(alpha); });
    }
}
BENCHMARK(fadingCloseButton)->Iterations(1);

}  // namespace
