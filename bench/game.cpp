#include <benchmark/benchmark.h>

#include "app/startup/loading_scene.h"
#include "battle/battle_manager.h"
#include "bench/frames.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "screens/growth/growth_popup.h"
#include "screens/inventory/inven_ui.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/veteran.h"
#include "ui/buy_resource_popup.h"

namespace {

using bench::median;
using bench::millisecondsSince;
using bench::millisecondsToDraw;
using bench::slowFrameMilliseconds;
using bench::Stopwatch;

/// The real client and server, with six heroes against six enemies.
class Session : public GameTest {
public:
    Session() {
        support::makeVeteran(server, userId, 20);
        logIn();
    }

    void tap(const std::string& button) { ui.tap(button); }
    /// Once a finger can reach it, for a scene's cover lifts a little after its road has settled.
    void tapWhenReachable(const std::string& button) {
        ui.waitUntil(button, [&] { return support::Driver::canTap(button); });
        ui.tap(button);
    }
    void settle() { ui.settle(); }

    /// Ten minutes of play on the fake clock, against the real time that they took, and the battles ended in them.
    std::pair<double, int> timesRealTime() {
        constexpr double Seconds = 600;
        const auto frames = int(Seconds * frameClock().targetFrameRate);
        int ended = 0;
        bool over = battleManager().m_IsGameOver;
        const auto start = Stopwatch::now();
        for (int frame = 0; frame < frames; ++frame) {
            ui.step();
            if (!std::exchange(over, battleManager().m_IsGameOver) && over) ++ended;
        }
        return {Seconds * 1000 / millisecondsSince(start), ended};
    }

    /// The work up to the title's first frame; the start-up's fixed waits pass on the fake clock.
    double warmStartMilliseconds() {
        quit();
        const auto start = Stopwatch::now();
        launch();
        ui.waitUntil("the title", [] { return bool(LoadingScene::inst()); });
        DrawList list;
        drawScene(list);
        return millisecondsSince(start);
    }

    /// The mean frame while a bag of that many pieces scrolls up and down.
    double bagScrollMilliseconds(size_t pieces) {
        server.edit([&](devserver::Call& call) {
            auto& held = call.account().equipment;
            while (held.size() < pieces) {
                held.push_back(held.back());
                held.back().serverId = concat("piece", held.size());
            }
        });
        injectFault("/battle/start", "refuse", {}, 0);
        logIn();
        ui.tap("OnClick_PlayInven");
        ui.waitFor("InvenItem");
        ListView& list = *findComponent<InvenUI>()->m_EquipListView;
        constexpr int Frames = 3000, Swing = 20;
        DrawList drawn;
        const auto start = Stopwatch::now();
        for (int frame = 0; frame < Frames; ++frame) {
            list.scrollTo(20.f * float(std::abs(frame % (2 * Swing) - Swing)));
            Engine::current().step();
            drawScene(drawn);
        }
        return millisecondsSince(start) / Frames;
    }

private:
    void TestBody() override {}
};

void game(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        Session session;
        state.counters["homeFrameP99 ms"] = slowFrameMilliseconds();
        session.tap("OnClick_PlayBattle");
        state.counters["battleFrameP99 ms"] = slowFrameMilliseconds();
        const auto [times, battles] = session.timesRealTime();
        state.counters["undrawnBattles x"] = times;
        state.counters["undrawnBattles_ended count"] = battles;
        if (battles == 0) state.SkipWithError("no battle ended in ten minutes of play");
        state.counters["warmStart ms"] = session.warmStartMilliseconds();
    }
}
BENCHMARK(game)->Iterations(1);

/// The aim: a bag of 2,000 pieces scrolls at no more than 1.3 times the cost of one of 50.
void bag(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        const double few = Session().bagScrollMilliseconds(50);
        const double many = Session().bagScrollMilliseconds(2000);
        state.counters["scrollFrame ms"] = many;
        state.counters["ratio x"] = many / few;
    }
}
BENCHMARK(bag)->Iterations(1);

// A fade that hides what its parts cover draws them apart, as one picture, and lays that on the screen. Each measure
// is the ratio of a frame with such a fade half way to the same frame at rest, with the battle going on behind. The
// aims: 1.5 times for the notice, one extra copy of what it covers, and 1.2 for a growth popup's close button.

/// The same frame, at rest and then faded, in turns, so that a busy machine slows both alike.
void measureFade(benchmark::State& state, const std::function<void(float)>& setAlpha) {
    constexpr int Frames = 300;
    std::vector<double> atRest, fading;
    const auto present = [] { service<Display>().present(); };
    for (int frame = 0; frame < Frames; ++frame) {
        setAlpha(1);
        atRest.push_back(millisecondsToDraw(present));
        setAlpha(0.5f);
        fading.push_back(millisecondsToDraw(present));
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
        const Ref<FadeGroup> fade = Buy_Resource_Popup::inst()->scaleObject->get<FadeGroup>();
        measureFade(state, [&](float alpha) { fade->setAlpha(alpha); });
    }
}
BENCHMARK(fadingNotice)->Iterations(1);

void fadingCloseButton(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        Session session;
        session.tapWhenReachable("OnClick_PlayTeam");
        session.tapWhenReachable("OnClick_TrainPopup_Open");
        session.settle();
        const Ref<Image> button = findComponent<GrowthPopup>()->closeBtnObj->get<Image>();
        measureFade(state, [&](float alpha) { button->setAlpha(alpha); });
    }
}
BENCHMARK(fadingCloseButton)->Iterations(1);

}  // namespace
