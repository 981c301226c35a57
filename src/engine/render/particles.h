#pragma once

#include <random>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

/// Sprites that fly out from the node, in its own space. Distances are world units, times game seconds.
class Particles : public Renderer {
public:
    /// None draws plain squares.
    std::shared_ptr<Sprite> sprite;
    Blend blend = Blend::Additive;
    /// Emitted at once by `play`.
    int burst = 12;
    /// Emitted each second until `stop`.
    float rate = 0;
    bool playOnEnable = true;
    float lifespan = 0.6f;
    float speed = 1.5f;
    /// They leave within `spread` degrees centred on `direction`, counter-clockwise from the x axis.
    float direction = 90, spread = 360;
    /// They start anywhere in a box of this size.
    Vec2 area;
    Vec2 gravity;
    float startSize = 0.3f, endSize = 0.05f;
    /// Multiplied by the colour. They also fade in briefly, and out over their last half.
    Color endColor = colors::White;
    /// The most degrees a second either way.
    float spin = 0;
    /// The share by which a particle's lifespan, speed and size may fall short of the settings.
    float variation = 0.4f;

    void play();
    /// Those under way live on.
    void stop() { m_emitting = false; }
    bool isPlaying() const { return (m_emitting && rate > 0) || !m_particles.empty(); }
    std::size_t count() const { return m_particles.size(); }

    void buildMesh(Mesh& mesh, const MeshContext& context) override;
    void copyFrom(const Component& source, const CloneMap& copies) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    struct Particle {
        Vec2 start, velocity;
        float age = 0, lifespan = 0, scale = 1, spin = 0;
    };

    void emit();
    float between(float low, float high);

    std::vector<Particle> m_particles;
    /// Not the game's random source: decoration must not use up scripted draws.
    std::minstd_rand m_random;
    float m_owed = 0;
    bool m_emitting = false;
};

}  // namespace engine
