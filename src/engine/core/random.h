#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>

namespace engine {

/// A random source. The game draws from `service<Random>()`, through the functions below, so that a test can seed or
/// script it; what is only decoration (particles, shakes) owns a source of its own and leaves the script alone.
class Random {
public:
    /// Gets the bounds of a draw and returns its result.
    using Source = std::function<double(double low, double high)>;

    /// Seeded by the system.
    Random();
    explicit Random(std::uint64_t seed);
    ~Random();

    void seed(std::uint64_t seed);
    /// The next draws give these results, in order, limited to each draw's bounds.
    void script(std::initializer_list<double> results);
    size_t scriptedLeft() const { return m_script.size(); }
    /// Answers the draws that are not scripted, in place of the generator.
    void setSource(Source source) { m_source = std::move(source); }

    /// From `low` up to but without `high`; `low` when that is empty.
    int range(int low, int high);
    float range(float low, float high);
    /// From 0 to 1.
    float value() { return range(0.0f, 1.0f); }

private:
    struct Generator;
    double draw(double low, double high);

    std::unique_ptr<Generator> m_generator;
    std::deque<double> m_script;
    Source m_source;
};

int randomRange(int low, int high);
float randomRange(float low, float high);
float randomValue();

}  // namespace engine
