/*
 * Simulates short-lived particles for an emitter and turns them into quads. `play` seeds the
 * random source and emits the burst; each update then ages particles, drops the expired and emits
 * what `rate` owes. A particle keeps only its starting values and age, from which `buildMesh`
 * works out its look without changing it.
 */
#include "engine/render/particles.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

constexpr std::size_t MaxParticles = 1000;
/// Shares of a lifespan.
constexpr float FadeIn = 0.08f, FadeOut = 0.5f;

/// Gives each emitter a sequence of its own that is the same in every run.
struct ParticleSeeds {
    std::mt19937 next;
};

}  // namespace

REGISTER_COMPONENT(Particles, Renderer, blend, burst, rate, playOnEnable, lifespan, speed, direction, spread, area,
                   gravity, startSize, endSize, endColor, spin, variation);

void Particles::play() {
    // One seed is drawn per call, so an emitter's pattern depends on how many plays came before
    // it. Live particles stay.
    m_random.seed(service<ParticleSeeds>().next());
    m_emitting = true;
    for (int index = 0; index < burst; ++index) emit();
}

float Particles::between(float low, float high) { return mix(low, high, std::generate_canonical<float, 24>(m_random)); }

void Particles::emit() {
    if (m_particles.size() >= MaxParticles) return;
    const float heading = direction + spread * between(-0.5f, 0.5f);
    // Initialisers run in order, so moving one changes which random draw it gets. With `variation`
    // 0.4 and `lifespan` 0.6, lives range from 0.36 to 0.6.
    m_particles.push_back({.start = area * Vec2{between(-0.5f, 0.5f), between(-0.5f, 0.5f)},
                           .velocity = Affine::of({}, heading, {1, 1}).xAxis * speed * between(1 - variation, 1),
                           .lifespan = lifespan * between(1 - variation, 1),
                           .scale = between(1 - variation, 1),
                           .spin = between(-spin, spin)});
}

void Particles::onEnable() {
    if (playOnEnable) play();
}

void Particles::onDisable() {
    m_particles.clear();
    m_emitting = false;
}

void Particles::onUpdate() {
    for (Particle& particle : m_particles) particle.age += deltaTime();
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifespan; });
    if (!m_emitting) return;
    // The fraction left over carries to the next frame: a rate of 30 at 1/60 s emits every second
    // frame. The cap bounds the loop after a long frame.
    for (m_owed = std::min(m_owed + rate * deltaTime(), float(MaxParticles)); m_owed >= 1; --m_owed) emit();
}

void Particles::buildMesh(Mesh& mesh, const MeshContext&) {
    for (const Particle& particle : m_particles) {
        const float age = particle.age, progress = clamp01(age / particle.lifespan);
        const float size = mix(startSize, endSize, progress) * particle.scale;
        Color shade = mix(colors::White, endColor, progress);
        // Alpha is half at progress 0.04 and again at 0.75.
        shade.a *= clamp01(progress / FadeIn) * clamp01((1 - progress) / FadeOut);
        const Vec2 position = particle.start + particle.velocity * age + gravity * (age * age / 2);
        mesh.push_back(Quad::of(sprite.get(), {-0.5f, -0.5f, 1, 1}, shade)
                           .placed(Affine::of(position, particle.spin * age, {size, size})));
        mesh.back().blend = blend;
    }
}

void Particles::copyFrom(const Component& source, const CloneMap& copies) {
    Renderer::copyFrom(source, copies);
    // `sprite` is not among the registered fields, so it is copied here; both components then
    // share it.
    sprite = static_cast<const Particles&>(source).sprite;
}

}  // namespace engine
