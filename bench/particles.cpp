// Cost of a frame of effects at the particle pool's limit: every particle stepped (gravity,
// drag, a floor) and written out as its four corners for the one draw, through ParticleSystem,
// against the same work written out directly over a plain array of the same particles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/fx/particle_emitter.h"
#include "platform/fx/particles.h"

namespace holdout::bench {
namespace {

constexpr float kStep = 1.0f / 60;
const ParticleView kView{{0, 1.7f, 0}, Vec3::Right(), Vec3::Up(), Vec3::Forward()};

// A full pool of soft puffs in front of the eye, living far longer than the run.
std::vector<Particle> FullPool(ParticleShape shape) {
    Random random(3);
    std::vector<Particle> pool(ParticleSystem::kMaxParticles);
    for (size_t i = 0; i < pool.size(); ++i) {
        Particle& p = pool[i];
        p.position = {random.Range(-5.0f, 5.0f), random.Range(0.0f, 3.0f), random.Range(2.0f, 20.0f)};
        p.velocity = {random.Range(-1.0f, 1.0f), random.Range(0.0f, 2.0f), random.Range(-1.0f, 1.0f)};
        p.startColor = {0.7f, 0.7f, 0.7f, 0.5f};
        p.endColor = {0.7f, 0.7f, 0.7f, 0};
        p.startSize = 0.1f;
        p.endSize = 0.4f;
        p.lifetime = 1e6f;
        p.gravity = 0.2f;
        p.drag = 0.5f;
        p.floor = 0;
        p.shape = shape == ParticleShape::Soft || i % 4 != 0 ? shape : ParticleShape::Decal;
    }
    return pool;
}

void StepAndBatch(benchmark::State& state, ParticleShape shape) {
    World world;
    ParticleSystem& particles = world.Add<ParticleSystem>();
    for (const Particle& p : FullPool(shape)) particles.Add(p);
    std::vector<ParticleVertex> vertices;
    for (auto _ : state) {
        particles.Step(kStep);
        particles.BuildBatch(kView, vertices);
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(particles.Count()));
}

void BM_FullPoolThroughParticleSystem(benchmark::State& state) { StepAndBatch(state, ParticleShape::Soft); }
BENCHMARK(BM_FullPoolThroughParticleSystem)->Unit(benchmark::kMicrosecond);

// Sparks stretched along their motion, with every fourth a decal on the ground.
void BM_FullPoolOfSparksAndDecalsThroughParticleSystem(benchmark::State& state) {
    StepAndBatch(state, ParticleShape::Spark);
}
BENCHMARK(BM_FullPoolOfSparksAndDecalsThroughParticleSystem)->Unit(benchmark::kMicrosecond);

// The same puffs stepped and written as eye-facing quads by one plain loop.
void BM_FullPoolDirect(benchmark::State& state) {
    std::vector<Particle> pool = FullPool(ParticleShape::Soft);
    std::vector<ParticleVertex> vertices(pool.size() * ParticleSystem::kVerticesPerParticle);
    for (auto _ : state) {
        ParticleVertex* out = vertices.data();
        for (Particle& p : pool) {
            p.age += kStep;
            p.velocity.y -= ParticleSystem::kGravity * p.gravity * kStep;
            p.velocity *= 1 - p.drag * kStep;
            p.position += p.velocity * kStep;
            if (p.position.y < p.floor) {
                p.position.y = p.floor;
                p.velocity.y = -p.velocity.y * p.bounce;
            }
            const float t = p.age / p.lifetime;
            const float half = (p.startSize + (p.endSize - p.startSize) * t) * 0.5f;
            const float alpha = p.startColor.a + (p.endColor.a - p.startColor.a) * t;
            const Vec3 a = kView.right * half, b = kView.up * half;
            for (auto [u, v] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                const Vec3 q = p.position + a * u + b * v;
                *out++ = {q.x,   q.y, q.z, u, v, p.startColor.r * alpha, p.startColor.g * alpha, p.startColor.b * alpha,
                          alpha, 0};
            }
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pool.size()));
}
BENCHMARK(BM_FullPoolDirect)->Unit(benchmark::kMicrosecond);

// One impact's burst of 16 particles from an emitter, into an emptied pool each time.
void BM_EmitterBurst(benchmark::State& state) {
    World world;
    ParticleSystem& particles = world.Add<ParticleSystem>();
    Object* effect = world.CreateObject("Effect");
    auto* emitter = effect->AddComponent<ParticleEmitter>();
    emitter->count = 16;
    for (auto _ : state) {
        emitter->Burst();
        particles.Clear();
    }
    state.SetItemsProcessed(state.iterations() * emitter->count);
}
BENCHMARK(BM_EmitterBurst)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace holdout::bench

BENCHMARK_MAIN();
