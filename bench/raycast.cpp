// Cost of one closest-hit ray through Physics::Raycast against the same ray made directly on
// Bullet, over the same arena: a hilly terrain, 20 boxes and 100 capsules.
#include <benchmark/benchmark.h>

#include "bench_arena.h"
#include "platform/physics/physics.h"

namespace holdout::bench {
namespace {

void BM_RaycastThroughPhysics(benchmark::State& state) {
    const Arena& arena = TheArena();
    World world;
    Physics& physics = world.Add<Physics>();
    BuildArena(world);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = arena.rays[i++ % kRays];
        auto hit = physics.Raycast(origin, direction, 100);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastThroughPhysics)->Unit(benchmark::kNanosecond);

void BM_RaycastDirectOnBullet(benchmark::State& state) {
    const Arena& arena = TheArena();
    const BulletArena bullet;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = arena.rays[i++ % kRays];
        auto hit = bullet.Raycast(origin, direction, 100);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastDirectOnBullet)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace holdout::bench

BENCHMARK_MAIN();
