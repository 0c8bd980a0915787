/*
 * Parses an emitter's settings and throws its particles. Awake turns the trigger and shape names
 * into enums once, so it has to run before OnEnable, and later changes to those strings have no
 * effect. OnEnable, Update and direct calls all lead to Burst, which fills in each Particle from
 * the fields and hands it to the world's ParticleSystem. Random numbers come from that system's
 * generator, which its emitters share.
 */
#include "platform/fx/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/view/renderer.h"

namespace holdout {

namespace {

std::optional<ParticleShape> ParseShape(const std::string& name) {
    if (name == "soft") return ParticleShape::Soft;
    if (name == "shell") return ParticleShape::Shell;
    if (name == "spark") return ParticleShape::Spark;
    if (name == "decal") return ParticleShape::Decal;
    return std::nullopt;
}

// A unit direction at most spreadDegrees off axis, uniform over that cap of the sphere.
Vec3 InCone(Random& random, Vec3 axis, float spreadDegrees) {
    // Drawing the cosine evenly, not the angle, is what spreads directions evenly over the cap. A
    // spread of 30 draws cosines from 0.866 to 1; 0 gives the axis itself, 180 the whole sphere.
    // axis must be a unit vector.
    const float cosSpread = std::cos(std::clamp(spreadDegrees, 0.0f, 180.0f) * kDegreesToRadians);
    const float cosTheta = random.Range(cosSpread, 1.0f);
    // Rounding could take the difference just below zero, and its root would be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, 360.0f) * kDegreesToRadians;
    // For a nearly vertical axis the cross product with Up would shrink towards nothing, so Right
    // replaces it there.
    const Vec3 x = Normalized(Cross(axis, std::fabs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right()));
    const Vec3 y = Cross(axis, x);
    return axis * cosTheta + (x * std::cos(phi) + y * std::sin(phi)) * sinTheta;
}

int LayerMask(const std::vector<int>& layers) {
    int mask = 0;
    for (int layer : layers) {
        // Layers outside 0 to 31 are passed over because such a shift is undefined, and 1u lets
        // bit 31 be set. Layers 0 and 3 give 1 + 8 = 9.
        if (layer >= 0 && layer < 32) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

}  // namespace

void ParticleEmitter::Awake() {
    Log& log = GetWorld().GetLog();
    const std::string where = "particle emitter on '" + Printable(GetObject().name) + "'";
    if (trigger == "enable") {
        trigger_ = Trigger::Enable;
    } else if (trigger == "shown") {
        trigger_ = Trigger::Shown;
    } else if (trigger == "call") {
        trigger_ = Trigger::Call;
    } else {
        log.Warning(where + ": trigger '" + Printable(trigger) +
                    "' is not \"enable\", \"shown\" or \"call\"; using \"call\"");
        trigger_ = Trigger::Call;
    }
    if (std::optional<ParticleShape> parsed = ParseShape(shape)) {
        shape_ = *parsed;
    } else {
        log.Warning(where + ": shape '" + Printable(shape) +
                    "' is not \"soft\", \"shell\", \"spark\" or \"decal\"; using \"soft\"");
    }
    // Only a watcher has anything to do each frame; most emitters (two on every enemy) wait
    // for a call.
    if (trigger_ != Trigger::Shown) SkipUpdates();
}

void ParticleEmitter::OnEnable() {
    if (trigger_ == Trigger::Enable) Burst();
    // Recording the present state keeps a renderer that is already visible from counting as just
    // turned visible in the first Update.
    const Renderer* watched = Watched();
    wasShown_ = watched && watched->IsActiveAndEnabled();
}

// Bursts only on the change from hidden to shown: hidden, shown, shown, hidden, shown gives two
// bursts. A flicker that starts and ends between two updates goes unseen.
void ParticleEmitter::Update() {
    if (trigger_ != Trigger::Shown) return;
    const Renderer* watched = Watched();
    const bool shown = watched && watched->IsActiveAndEnabled();
    if (shown && !wasShown_) Burst();
    wasShown_ = shown;
}

// Looked up afresh each time, so no pointer to a renderer is kept between frames; a missing object
// or renderer counts as not shown.
Renderer* ParticleEmitter::Watched() const {
    const Object* object = watch ? watch.Get() : &GetObject();
    return object ? object->GetComponent<Renderer>() : nullptr;
}

void ParticleEmitter::Burst() {
    World& world = GetWorld();
    ParticleSystem* system = world.Find<ParticleSystem>();
    if (!system || count <= 0) return;
    Random& random = system->GetRandom();
    const Object& object = GetObject();
    const Vec3 start = object.TransformPoint(offset);
    // A zero direction cannot be normalized, so world up replaces it, without the object's
    // rotation.
    const Vec3 axis = Length(direction) > 0 ? Normalized(object.Rotation() * direction) : Vec3::Up();

    std::optional<RayHit> ground;
    const int layers = LayerMask(groundLayers);
    if (layers != 0) {
        if (const Physics* physics = world.Find<Physics>()) {
            // One cast serves the whole burst, so its particles share one floor height; no hit
            // within kGroundReach means no floor.
            ground = physics->Raycast(start, {0, -1, 0}, kGroundReach, layers);
        }
    }
    if (shape_ == ParticleShape::Decal && !ground) return;  // nothing to lie on

    // Values outside the ranges given in Describe still load, with a warning, so they can arrive
    // here; hence this cap and the clamps below.
    const int made = std::min(count, kMaxCount);
    for (int i = 0; i < made; ++i) {
        Particle p;
        const Vec3 jitter{random.Range(-scatter, scatter), random.Range(-scatter, scatter),
                          random.Range(-scatter, scatter)};
        p.position = start + jitter;
        // The max keeps the interval the right way round: speedMin 3 with speedMax 2 gives 3 each
        // time.
        p.velocity = InCone(random, axis, spread) * random.Range(speedMin, std::max(speedMin, speedMax));
        // One factor for both sizes keeps the growth in proportion: 1.3 turns 0.1 and 0.2 into
        // 0.13 and 0.26.
        const float sizeScale = 1 + random.Range(-sizeVariation, sizeVariation);
        p.startSize = sizeStart * sizeScale;
        p.endSize = sizeEnd * sizeScale;
        p.startColor = colorStart;
        p.endColor = colorEnd;
        p.lifetime = random.Range(lifetimeMin, std::max(lifetimeMin, lifetimeMax));
        p.fadeOut = std::clamp(fadeOut, 0.0f, 1.0f);
        p.gravity = gravity;
        p.drag = std::max(0.0f, drag);
        p.bounce = std::clamp(bounce, 0.0f, 1.0f);
        p.angle = random.Range(0.0f, 360.0f);
        p.spin = random.Range(-spin, spin);
        p.shape = shape_;
        p.additive = additive;
        if (ground) p.floor = ground->point.y;
        // Has to come after the general settings, which it overrides. With no speed and no gravity
        // Step leaves a decal in place; its height equals floor, which Step's strict comparison
        // does not count as below.
        if (shape_ == ParticleShape::Decal) {
            // Flat on the ground below, scattered across it.
            p.position = ground->point + Vec3{jitter.x, 0, jitter.z};
            p.normal = ground->normal;
            p.velocity = {};
            p.gravity = 0;
        }
        system->Add(p);
    }
}

void ParticleEmitter::Describe(TypeBuilder<ParticleEmitter>& t) {
    // The first argument of Field is the key content files use, so renaming one breaks them.
    // Range, AtLeast and Unit belong to the Field just before, so keep them together.
    t.Field("trigger", &ParticleEmitter::trigger, FieldRole::Configured, "\"enable\", \"shown\" or \"call\"")
        .Field("watch", &ParticleEmitter::watch, FieldRole::Configured, "object whose renderer showing bursts")
        .Field("shape", &ParticleEmitter::shape, FieldRole::Configured, "\"soft\", \"shell\", \"spark\" or \"decal\"")
        .Field("additive", &ParticleEmitter::additive)
        .Field("count", &ParticleEmitter::count, FieldRole::Configured, "per burst")
        .Range(0, 256, "particles")
        .Field("offset", &ParticleEmitter::offset, FieldRole::Configured, "local units")
        .Field("direction", &ParticleEmitter::direction, FieldRole::Configured, "local axis")
        .Field("spread", &ParticleEmitter::spread)
        .Range(0, 180, "degrees")
        .Field("speedMin", &ParticleEmitter::speedMin)
        .AtLeast(0, "units/s")
        .Field("speedMax", &ParticleEmitter::speedMax)
        .AtLeast(0, "units/s")
        .Field("lifetimeMin", &ParticleEmitter::lifetimeMin)
        .AtLeast(0, "s")
        .Field("lifetimeMax", &ParticleEmitter::lifetimeMax)
        .AtLeast(0, "s")
        .Field("sizeStart", &ParticleEmitter::sizeStart, FieldRole::Configured, "across")
        .AtLeast(0, "units")
        .Field("sizeEnd", &ParticleEmitter::sizeEnd, FieldRole::Configured, "across")
        .AtLeast(0, "units")
        .Field("sizeVariation", &ParticleEmitter::sizeVariation)
        .Range(0, 1, "fraction")
        .Field("colorStart", &ParticleEmitter::colorStart)
        .Field("colorEnd", &ParticleEmitter::colorEnd)
        .Field("fadeOut", &ParticleEmitter::fadeOut, FieldRole::Configured, "of the life")
        .Range(0, 1, "fraction")
        .Field("gravity", &ParticleEmitter::gravity, FieldRole::Configured, "times 9.81 units/s^2")
        .Unit("g")
        .Field("drag", &ParticleEmitter::drag, FieldRole::Configured, "speed lost")
        .AtLeast(0, "fraction/s")
        .Field("scatter", &ParticleEmitter::scatter)
        .Unit("units")
        .Field("spin", &ParticleEmitter::spin)
        .Unit("degrees/s")
        .Field("groundLayers", &ParticleEmitter::groundLayers)
        .Range(0, 31, "layer")
        .Field("bounce", &ParticleEmitter::bounce)
        .Range(0, 1, "fraction")
        .Operation("Burst", &ParticleEmitter::Burst)
        .Receiver("EmitParticles", static_cast<void (ParticleEmitter::*)()>(&ParticleEmitter::Burst));
}

}  // namespace holdout
