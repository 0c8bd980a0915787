/*
 * Keeps the live particles in one flat vector, ages and moves them, and turns them into quads that
 * face the view or lie on the ground. Add is the only way in and refuses a lifetime that is not
 * positive, which Quad's division relies on. Step removes the dead without keeping order, so
 * BuildBatch sets the order of decals and other shapes itself.
 */
#include "platform/fx/particles.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

constexpr uint64_t kSeed = 0x9A27C1E5;   // any: the effects' own sequence
constexpr float kShellAspect = 0.45f;    // width over length of a shell's chip
constexpr float kSparkWidth = 0.25f;     // of its size
constexpr float kStreakSeconds = 0.04f;  // a spark's streak is the way it travels in this time
constexpr float kDecalLift = 0.02f;      // units off the surface, so the ground does not cover it
constexpr float kFloorFriction = 0.6f;   // share of the sideways speed kept at a bounce

Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Two half-extent axes of the quad, at the particle's angle in the plane of x and y.
void Turned(Vec3 x, Vec3 y, float degrees, Vec3& a, Vec3& b) {
    const float c = std::cos(degrees * kDegreesToRadians), s = std::sin(degrees * kDegreesToRadians);
    a = x * c + y * s;
    b = y * c - x * s;
}

// Any unit vector across n.
Vec3 Across(Vec3 n) {
    Vec3 t = Cross(n, std::fabs(n.y) < 0.9f ? Vec3::Up() : Vec3::Right());
    return Normalized(t);
}

// Writes the particle's four corners at out.
ParticleVertex* Quad(const Particle& p, const ParticleView& view, ParticleVertex* out) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float half = (p.startSize + (p.endSize - p.startSize) * t) * 0.5f;
    // With fadeOut 0.25 a particle stays full until t = 0.75, and at 0.9 has (1 - 0.9) / 0.25 =
    // 0.4 of its alpha. The test avoids a division by zero.
    const float fade = p.fadeOut > 0 ? std::min(1.0f, (1 - t) / p.fadeOut) : 1.0f;
    const Color c = LerpColor(p.startColor, p.endColor, t);
    const float alpha = std::clamp(c.a, 0.0f, 1.0f) * fade;

    Vec3 centre = p.position, a, b;
    switch (p.shape) {
        case ParticleShape::Soft:  // round: its angle shows nothing
            a = view.right * half;
            b = view.up * half;
            break;
        case ParticleShape::Shell:
            Turned(view.right, view.up, p.angle, a, b);
            a = a * half;
            b = b * (half * kShellAspect);
            break;
        case ParticleShape::Spark: {
            // Only motion across the view stretches the streak. At speed 10 it gains 10 * 0.04 =
            // 0.4 units in length, half of that at each end.
            Vec3 across = p.velocity - view.forward * Dot(p.velocity, view.forward);
            const float speed = Length(across);
            Vec3 along = speed > 1e-4f ? across / speed : view.right;
            a = along * (half + speed * kStreakSeconds * 0.5f);
            b = Normalized(Cross(view.forward, along)) * (half * kSparkWidth);
            break;
        }
        case ParticleShape::Decal: {
            const Vec3 x = Across(p.normal);
            Turned(x, Cross(p.normal, x), p.angle, a, b);
            a = a * half;
            b = b * half;
            centre = centre + p.normal * kDecalLift;
            break;
        }
    }
    const float shape = static_cast<float>(p.shape);
    // Colour goes out already multiplied by alpha; with alpha 0, premultiplied blending adds an
    // additive particle's light without dimming what is behind.
    const float r = c.r * alpha, g = c.g * alpha, bl = c.b * alpha, al = p.additive ? 0.0f : alpha;
    auto corner = [&](float u, float v) {
        const Vec3 q = centre + a * u + b * v;
        *out++ = {q.x, q.y, q.z, u, v, r, g, bl, al, shape};
    };
    corner(-1, -1);
    corner(1, -1);
    corner(1, 1);
    corner(-1, 1);
    return out;
}

}  // namespace

ParticleSystem::ParticleSystem(World&) : random_(kSeed) { particles_.reserve(kMaxParticles); }

bool ParticleSystem::Add(const Particle& particle) {
    // Written as a negation so that a NaN lifetime is refused too.
    if (particles_.size() >= kMaxParticles || !(particle.lifetime > 0)) {
        ++dropped_;
        return false;
    }
    particles_.push_back(particle);
    return true;
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still stepped
            // in this pass.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= kGravity * p.gravity * dt;
        // Clamped so strong drag stops the particle instead of reversing it: drag 2 over 0.6 s
        // would give a factor of -0.2.
        p.velocity *= std::max(0.0f, 1 - p.drag * dt);
        p.position += p.velocity * dt;
        if (p.position.y < p.floor) {
            p.position.y = p.floor;
            // Landing at -4 with bounce 0.3 sends it up again at 1.2.
            p.velocity = {p.velocity.x * kFloorFriction, -p.velocity.y * p.bounce, p.velocity.z * kFloorFriction};
            p.spin *= kFloorFriction;
        }
        p.angle += p.spin * dt;
        ++i;
    }
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::BuildBatch(const ParticleView& view, std::vector<ParticleVertex>& vertices) const {
    // Quad writes through a bare pointer, so the size must match: between them the two passes
    // write each particle once, four vertices apiece.
    vertices.resize(particles_.size() * kVerticesPerParticle);
    ParticleVertex* out = vertices.data();
    // Decals come first so that shapes later in the batch can be drawn over them.
    for (const Particle& p : particles_) {
        if (p.shape == ParticleShape::Decal) out = Quad(p, view, out);
    }
    for (const Particle& p : particles_) {
        if (p.shape != ParticleShape::Decal) out = Quad(p, view, out);
    }
}

}  // namespace holdout
