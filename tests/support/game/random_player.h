#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include "engine/render/draw_order.h"
#include "tests/support/driver.h"

namespace support {

/// A restless player: taps buttons within reach and random points, drags, turns the wheel over lists, types short
/// texts, presses Escape, lets time pass and is away with the window minimised, all drawn from one seed. Every so often
/// it goes home again by the close, back and home buttons, as a player would.
///
/// An error that the client logs, a request to quit, or a home that cannot be reached ends the play with an exception
/// that names the seed and the latest actions. A crash prints the same before the process dies.
class RandomPlayer {
public:
    /// `passTime` moves the calendar of the server and the client on, without frames.
    RandomPlayer(Driver& ui, uint64_t seed, std::function<void(int64_t seconds)> passTime = {});
    ~RandomPlayer();
    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    /// So many actions, going home after every `homeEvery` of them and at the end.
    void play(int actions, int homeEvery = 100);
    void act();
    void goHome();
    /// On the home screen with nothing over its buttons.
    bool atHome();

    /// The seed, the count of actions and the latest of them.
    std::string history() const;
    int actions() const { return m_actions; }
    /// How many times each kind of action was taken, the scenes seen, and the handlers tapped.
    std::string tally() const;

private:
    using NodeRef = engine::Ref<engine::Node>;

    void tapControl();
    void tapPoint();
    void drag();
    void turnWheel();
    void typeText();
    void wait();
    void jumpInTime();
    bool tapWayBack();

    /// A control of a kind and a point where a finger reaches it.
    struct Reach {
        NodeRef node;
        engine::Vec2 point;
        explicit operator bool() const { return bool(node); }
    };
    using Kind = bool (*)(const engine::Component&);

    engine::Vec2 randomPoint();
    /// What takes taps now, front first; one picture serves all the questions of an action.
    void look();
    NodeRef topAt(engine::Vec2 point) const;
    /// Every shown control of the kind that a finger reaches, from back to front.
    std::vector<Reach> reachable(Kind kind) const;
    Reach anyReachable(Kind kind);
    void note(std::string action);
    void check();
    [[noreturn]] void fail(const std::string& problem) const;

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    double uniformReal(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }

    Driver& m_ui;
    uint64_t m_seed;
    std::mt19937_64 m_random;
    std::function<void(int64_t)> m_passTime;
    int m_actions = 0;
    std::deque<std::string> m_recent;
    std::map<std::string, int> m_kinds;
    std::set<std::string> m_handlers, m_scenes;
    std::mutex m_errorsLock;
    std::vector<std::string> m_errors;
    /// The graphics that take taps, front first; good until the next frame.
    std::vector<engine::DrawItem> m_takers;
    engine::LogListener m_listener;
};

}  // namespace support
