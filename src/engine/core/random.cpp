/*
 * Draws random numbers within bounds. Each draw takes the next scripted result if there is one,
 * else asks the source if one is set, else uses the generator; the range functions then fit the
 * result to their bounds.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/numbers.h"

namespace engine {

struct Random::Generator : std::mt19937_64 {};

Random::Random() : Random(std::random_device()()) {}
Random::Random(std::uint64_t seed) : m_generator(std::make_unique<Generator>()) { this->seed(seed); }
// Defined here because deleting the generator needs its full type.
Random::~Random() = default;

void Random::seed(std::uint64_t seed) { m_generator->seed(seed); }
void Random::script(std::initializer_list<double> results) { m_script.insert(m_script.end(), results); }

double Random::draw(double low, double high) {
    if (!m_script.empty()) {
        // A result, not a share of the range: a scripted 0.5 in range(10, 20) floors to 0 and is
        // clamped to 10.
        const double result = m_script.front();
        m_script.pop_front();
        return result;
    }
    if (m_source) return m_source(low, high);
    return low + (high - low) * std::generate_canonical<double, 53>(*m_generator);
}

int Random::range(int low, int high) {
    // An empty range returns before drawing, so it uses up no scripted result.
    return high <= low ? low : std::clamp(floorToInt(draw(low, high)), low, high - 1);
}

float Random::range(float low, float high) {
    // The bounds may come in either order, but std::clamp needs the lower one first.
    return std::clamp(float(draw(low, high)), std::min(low, high), std::max(low, high));
}

int randomRange(int low, int high) { return service<Random>().range(low, high); }
float randomRange(float low, float high) { return service<Random>().range(low, high); }
float randomValue() { return service<Random>().value(); }

}  // namespace engine
