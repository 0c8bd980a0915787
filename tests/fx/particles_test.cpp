/*
 * Drives ParticleSystem directly with hand-made particles: Add fills a bounded pool, Step ages and
 * moves what it holds and removes what has outlived its lifetime, and BuildBatch turns the rest
 * into vertices for a given view. No world frame runs here, so ages and positions depend only on
 * the times the tests pass to Step.
 */
#include "platform/fx/particles.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace holdout::test {
namespace {

// The lifetime must be above zero for Add to accept the particle; the other fields keep their
// defaults.
Particle Living(float lifetime) {
    Particle p;
    p.lifetime = lifetime;
    return p;
}

TEST(ParticleSystem, ThePoolHoldsItsLimitAndTurnsTheRestAway) {
    World world;
    ParticleSystem& particles = world.Add<ParticleSystem>();
    for (size_t i = 0; i < ParticleSystem::kMaxParticles + 10; ++i) particles.Add(Living(1));
    EXPECT_EQ(particles.Count(), ParticleSystem::kMaxParticles);
    EXPECT_EQ(particles.Dropped(), 10u);
    EXPECT_FALSE(particles.Add(Living(0))) << "a particle with no life is not taken";

    // Just past the lifetime of 1, so a single step empties the pool.
    particles.Step(1.01f);
    EXPECT_EQ(particles.Count(), 0u) << "all past their life";
    EXPECT_TRUE(particles.Add(Living(1))) << "room again";
}

TEST(ParticleSystem, ParticlesFallSlowAndRestOnTheirFloor) {
    World world;
    ParticleSystem& particles = world.Add<ParticleSystem>();
    Particle shell = Living(5);
    shell.position = {0, 2, 0};
    shell.velocity = {1, 0, 0};
    shell.gravity = 1;
    shell.floor = 0.5f;
    shell.bounce = 0.3f;
    Particle smoke = Living(5);
    smoke.velocity = {0, 4, 0};
    smoke.drag = 2;
    particles.Add(shell);
    particles.Add(smoke);

    float lowest = 10, smokeTop = 0;
    // 200 steps of 0.01 make 2 seconds, well within the lifetime of 5, so both particles are still
    // there to be indexed afterwards.
    for (int i = 0; i < 200; ++i) {
        particles.Step(0.01f);
        for (const Particle& p : particles.Particles()) {
            // Only the shell has gravity, which tells the two apart without relying on their order
            // in the pool.
            if (p.gravity > 0) lowest = std::min(lowest, p.position.y);
            if (p.gravity == 0) smokeTop = p.position.y;
        }
    }
    EXPECT_FLOAT_EQ(lowest, 0.5f) << "it met the floor and never went through";
    const Particle& rested = particles.Particles()[0].gravity > 0 ? particles.Particles()[0] : particles.Particles()[1];
    EXPECT_NEAR(rested.position.y, 0.5f, 0.01f);
    // At its starting speed of 1 the shell would cover 2 units in the 2 seconds, so anything less
    // shows that it was slowed.
    EXPECT_LT(rested.position.x, 2 * 1.0f) << "the floor slows it along the ground";
    EXPECT_GT(smokeTop, 1.0f);
    EXPECT_LT(smokeTop, 2.1f) << "drag spends the puff's speed: 4 / 2 units at most";
}

TEST(ParticleSystem, TheBatchHasFourCornersAParticleDecalsFirstAndPremultipliedColour) {
    World world;
    ParticleSystem& particles = world.Add<ParticleSystem>();
    Particle flash = Living(1);
    // Equal start and end values make the result independent of age.
    flash.startColor = flash.endColor = {1, 0.5f, 0, 0.5f};
    flash.additive = true;
    flash.startSize = flash.endSize = 2;
    Particle decal = Living(1);
    decal.shape = ParticleShape::Decal;
    decal.startColor = decal.endColor = {0.4f, 0, 0, 1};
    // Added before the decal, so finding the decal first in the batch proves sorting rather than
    // insertion order.
    particles.Add(flash);
    particles.Add(decal);

    std::vector<ParticleVertex> batch;
    const ParticleView view{{0, 0, -5}, Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    particles.BuildBatch(view, batch);
    ASSERT_EQ(batch.size(), 8u);
    EXPECT_EQ(batch[0].shape, static_cast<float>(ParticleShape::Decal)) << "decals lie under the rest";
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(batch[i].y, 0.02f, 1e-5f) << "flat on its surface, just off it";
    }
    // The flash follows the decal's four corners. Its colour is multiplied by its alpha of 0.5:
    // red 1 × 0.5 = 0.5, green 0.5 × 0.5 = 0.25.
    const ParticleVertex& corner = batch[4];
    EXPECT_FLOAT_EQ(corner.r, 0.5f);
    EXPECT_FLOAT_EQ(corner.g, 0.25f);
    EXPECT_FLOAT_EQ(corner.a, 0) << "additive: adds light, covers nothing";
    float spanX = 0, spanY = 0;
    for (int i = 4; i < 8; ++i) {
        EXPECT_NEAR(batch[i].z, 0, 1e-5f) << "faces the eye";
        spanX = std::max(spanX, std::fabs(batch[i].x));
        spanY = std::max(spanY, std::fabs(batch[i].y));
    }
    // A quad 2 across, centred on the origin, reaches 1 along both axes, and hypot(1, 1) is the
    // root of 2.
    EXPECT_NEAR(std::hypot(spanX, spanY), std::sqrt(2.0f), 1e-4f) << "a quad 2 units across";
}

TEST(ParticleSystem, ParticlesFadeOverTheLastShareOfTheirLife) {
    World world;
    ParticleSystem& particles = world.Add<ParticleSystem>();
    Particle p = Living(1);
    p.startColor = p.endColor = {1, 1, 1, 1};
    p.fadeOut = 0.25f;
    particles.Add(p);
    std::vector<ParticleVertex> batch;
    const ParticleView view{{0, 0, -5}, Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    auto alphaAt = [&](float age) {
        // Step takes a duration, so this passes the gap to the wanted age: 0.375 to go from 0.5 to
        // 0.875. Ages must therefore be asked for in ascending order.
        particles.Step(age - particles.Particles()[0].age);
        particles.BuildBatch(view, batch);
        return batch[0].a;
    };
    EXPECT_FLOAT_EQ(alphaAt(0.5f), 1);
    // The fade covers the last quarter of the life, ages 0.75 to 1, and 0.875 is halfway through
    // it.
    EXPECT_NEAR(alphaAt(0.875f), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace holdout::test
