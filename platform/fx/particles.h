#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/system.h"

namespace holdout {

class World;

// How a particle is drawn: a soft round puff facing the eye; a hard-edged chip facing the eye,
// turned by its angle (a spent shell); a streak stretched along its motion (a spark); a flat
// blot lying on its surface (a decal).
enum class ParticleShape { Soft, Shell, Spark, Decal };

struct Particle {
    Vec3 position;
    Vec3 velocity;             // units per second
    Vec3 normal = Vec3::Up();  // the surface a decal lies on, unit length
    Color startColor;          // over the life, straight (not premultiplied) alpha
    Color endColor;
    float startSize = 0.1f;  // units across
    float endSize = 0.1f;
    float lifetime = 1;                                     // seconds, > 0
    float age = 0;                                          // seconds
    float fadeOut = 1;                                      // the last share of the life over which it fades out, 0-1
    float gravity = 0;                                      // times 9.81 units per second squared, downwards
    float drag = 0;                                         // share of the speed lost per second, >= 0
    float floor = -std::numeric_limits<float>::infinity();  // a height it does not fall below
    float bounce = 0.3f;  // share of its falling speed it keeps when it meets the floor, 0-1
    float angle = 0;      // degrees about the axis it faces along
    float spin = 0;       // degrees per second
    ParticleShape shape = ParticleShape::Soft;
    bool additive = false;  // adds its light to what lies behind instead of covering it
};

// One corner of a drawn particle. The colour is premultiplied; an additive particle has
// alpha 0, so one blend function draws both kinds.
struct ParticleVertex {
    float x, y, z;
    float u, v;  // -1 to 1 across the quad
    float r, g, b, a;
    float shape;  // the ParticleShape, as a number
};

// Where the particles are seen from, for facing and stretching them.
struct ParticleView {
    Vec3 eye;
    Vec3 right;  // unit axes of the view
    Vec3 up;
    Vec3 forward;
};

// The world's short-lived effects: a bounded pool of particles moved by their own simple
// physics (gravity, drag, one floor height) and drawn in one batch. It knows nothing of the
// scene: emitters add particles, the renderer steps and draws them. Its random numbers are its
// own, so effects never change what the game's seeded source gives. Headless programs do not
// add it; emitters then do nothing.
class ParticleSystem : public System {
public:
    static constexpr size_t kMaxParticles = 4096;
    static constexpr float kGravity = 9.81f;  // units per second squared
    static constexpr size_t kVerticesPerParticle = 4;

    explicit ParticleSystem(World& world);

    // False, and the particle is dropped, when the pool is full.
    bool Add(const Particle& particle);
    // Ages and moves every particle by dt seconds; those past their life go.
    void Step(float dt);
    void Clear();

    size_t Count() const { return particles_.size(); }
    size_t Dropped() const { return dropped_; }  // turned away by a full pool, since the start
    const std::vector<Particle>& Particles() const { return particles_; }
    Random& GetRandom() { return random_; }

    // Replaces vertices with four per particle, decals first so that the rest lie over them.
    void BuildBatch(const ParticleView& view, std::vector<ParticleVertex>& vertices) const;

    void SceneUnloaded() override { Clear(); }

private:
    std::vector<Particle> particles_;  // live ones, in no particular order
    size_t dropped_ = 0;
    Random random_;
};

}  // namespace holdout
