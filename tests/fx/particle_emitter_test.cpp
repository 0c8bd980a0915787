/*
 * Checks how a ParticleEmitter fills the world's ParticleSystem: the place and direction of a
 * burst, the ground found below it, and the moment it fires. With the default trigger the burst
 * comes when the emitter is enabled, so the fixture configures it while dormant and then wakes it.
 * Several tests read the pool without running a frame, which leaves the starting values untouched
 * by motion.
 */
#include "platform/fx/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/view/renderer.h"

namespace holdout::test {
namespace {

// A world with particles and physics, and a floor box whose top lies at height 0.
class Emitter : public ::testing::Test {
protected:
    void SetUp() override {
        world.GetLog().SetEcho(false);
        Object* floor = world.CreateObject("Floor");
        // The box is 1 high and centred at -0.5, so it spans -1 to 0.
        floor->SetLocalPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    }
    // An emitter set up by configure before it wakes, as content would.
    ParticleEmitter* Make(Vec3 at, Quat rotation, void (*configure)(ParticleEmitter&)) {
        Object* object = world.CreateDormantObject("Effect");
        object->SetLocalPosition(at);
        object->SetLocalRotation(rotation);
        // The component is added through its type description while the object is dormant;
        // settings made after Wake would come too late for a burst on enable.
        auto* emitter = static_cast<ParticleEmitter*>(DescriptionOf<ParticleEmitter>().add(*object));
        configure(*emitter);
        world.Wake(*object);
        return emitter;
    }

    // Must be declared before the two references, whose initialisers add their systems to it.
    World world;
    Physics& physics = world.Add<Physics>();
    ParticleSystem& particles = world.Add<ParticleSystem>();
};

TEST_F(Emitter, AnEffectBurstsWhereItIsCreatedAlongItsUpAxis) {
    // A quarter turn about forward lays the up axis along x, so an emitter that ignored its
    // rotation and used the world's up would fail.
    Make({1, 2, 3}, Quat::AngleAxis(90, Vec3::Forward()), [](ParticleEmitter& e) {
        e.count = 20;
        e.spread = 10;
        e.speedMin = 2;
        e.speedMax = 3;
    });
    ASSERT_EQ(particles.Count(), 20u);
    const Vec3 axis = Quat::AngleAxis(90, Vec3::Forward()) * Vec3::Up();
    for (const Particle& p : particles.Particles()) {
        EXPECT_EQ(p.position, (Vec3{1, 2, 3}));
        const float speed = Length(p.velocity);
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 3 + 1e-4f);
        // Between unit vectors the dot product is the cosine of their angle. The bound is cos 10°,
        // about 0.985, so spread is the largest angle from the axis, not the full width of the
        // cone.
        EXPECT_GE(Dot(p.velocity / speed, axis), std::cos(10 * kDegreesToRadians) - 1e-4f) << "within the spread";
    }
}

TEST_F(Emitter, TheGroundBelowIsTheFloorOfItsParticlesAndWhereItsDecalsLie) {
    Make({2, 1.5f, 0}, Quat::Identity(), [](ParticleEmitter& e) {
        e.count = 3;
        e.groundLayers = {0};
    });
    Make({2, 1.5f, 0}, Quat::Identity(), [](ParticleEmitter& e) {
        e.shape = "decal";
        e.count = 4;
        e.scatter = 0.5f;
        e.groundLayers = {0};
    });
    Make({2, 1.5f, 0}, Quat::Identity(), [](ParticleEmitter& e) {
        e.shape = "decal";
        e.groundLayers = {};  // nothing to lie on: no decal
    });
    // Three particles from the first emitter, four decals from the second and none from the third.
    ASSERT_EQ(particles.Count(), 7u);
    int decals = 0;
    for (const Particle& p : particles.Particles()) {
        EXPECT_NEAR(p.floor, 0, 1e-4f);
        if (p.shape != ParticleShape::Decal) continue;
        ++decals;
        EXPECT_NEAR(p.position.y, 0, 1e-4f);
        // A scatter of 0.5 around x = 2 keeps the decals between 1.5 and 2.5.
        EXPECT_LE(std::fabs(p.position.x - 2), 0.5f + 1e-4f);
        EXPECT_NEAR(p.normal.y, 1, 1e-4f);
        EXPECT_EQ(p.velocity, Vec3{});
    }
    EXPECT_EQ(decals, 4);
}

TEST_F(Emitter, AWatchedFlashBurstsOnceEachTimeItsRendererTurnsOn) {
    Object* flash = world.CreateObject("Flash");
    auto* renderer = flash->AddComponent<Renderer>();
    // Hidden before the emitter first looks, so that turning it on later is a change.
    renderer->SetEnabled(false);
    auto* emitter = static_cast<ParticleEmitter*>(DescriptionOf<ParticleEmitter>().add(*flash));
    emitter->trigger = "shown";
    emitter->count = 2;
    world.Wake(*flash);
    world.Frame(0.02f);
    EXPECT_EQ(particles.Count(), 0u) << "hidden, and not made on enable";

    renderer->SetEnabled(true);
    world.Frame(0.02f);
    world.Frame(0.02f);  // still shown: no second burst
    EXPECT_EQ(particles.Count(), 2u);
    renderer->SetEnabled(false);
    world.Frame(0.02f);
    // A frame passed with the renderer off, so this counts as a new showing and adds two more
    // particles: 2 + 2 = 4.
    renderer->SetEnabled(true);
    world.Frame(0.02f);
    EXPECT_EQ(particles.Count(), 4u);
}

TEST_F(Emitter, EffectsLeaveTheGamesRandomNumbersAlone) {
    // A world with the same default seed and no effects supplies the reference draw. Had any of
    // the 5 × 30 particles taken a number from the first world's generator, the two next draws
    // would differ.
    World other;
    other.Add<ParticleSystem>();
    for (int i = 0; i < 5; ++i) {
        Make({0, 1, 0}, Quat::Identity(), [](ParticleEmitter& e) { e.count = 30; });
    }
    EXPECT_EQ(particles.Count(), 150u);
    EXPECT_EQ(world.GetRandom().Next(), other.GetRandom().Next()) << "the same seed, the same next draw";
}

TEST(EmitterWithoutParticles, DoesNothingWhereNoParticleSystemRuns) {
    World world;
    world.GetLog().SetEcho(false);
    // With physics present and a ground layer set, the particle system is the one thing lacking
    // when Burst is called directly.
    world.Add<Physics>();
    Object* object = world.CreateObject("Effect");
    auto* emitter = object->AddComponent<ParticleEmitter>();
    emitter->groundLayers = {0};
    emitter->Burst();
    world.Frame(0.02f);
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 0);
}

TEST(EmitterWithoutParticles, AMisspeltTriggerOrShapeIsReportedOnce) {
    World world;
    world.GetLog().SetEcho(false);
    Object* object = world.CreateDormantObject("Effect");
    auto* emitter = static_cast<ParticleEmitter*>(DescriptionOf<ParticleEmitter>().add(*object));
    // Neither name is known to the emitter, and each gives one warning, hence two.
    emitter->trigger = "enabled";
    emitter->shape = "blob";
    world.Wake(*object);
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace holdout::test
