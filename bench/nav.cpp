// Navigation costs. Crowd frames through Navigation and NavMeshAgent against the same Detour
// crowd driven directly, at 50, 200 and 1,000 agents chasing a moving target; and the mesh
// build for a 300 x 300 terrain with 20 obstacles, first and from the cache.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/navigation.h"

namespace holdout {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kRepathFrames = 6;  // a new destination every 0.1 s, as the enemies give them
// Two seconds of chase run untimed first, so that the measured frames start with agents already
// under way.
constexpr int kWarmUpFrames = 120;

// Appends six separate faces of four vertices each, so a box adds 24 vertices and 36 indices.
// `half` is the distance from the centre to each side: {2, 2, 2} makes a box 4 units across.
void AddBox(TriangleSoup& soup, Vec3 center, Vec3 half) {
    struct Face {
        Vec3 normal, u, v;
    };
    // In each row u x v equals the normal, which makes both triangles of a face wind outwards.
    // Recast takes a triangle's slope from its winding, so swapping u and v on the top face would
    // turn it upside down.
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        Vec3 c = center + Scale(f.normal, half);
        Vec3 u = Scale(f.u, half), v = Scale(f.v, half);
        // Read before the vertices go in: the soup already holds the terrain and earlier boxes,
        // and the six indices must count from this face's first corner.
        int first = static_cast<int>(soup.vertices.size());
        soup.vertices.insert(soup.vertices.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
        soup.indices.insert(soup.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

// Heights stay within 1.5 units of zero. The ground, the boxes, the agents' starts and the target
// all take their y from here, so a change moves them together.
float HillHeight(float x, float z) { return 1.5f * std::sin(x * 0.05f) * std::cos(z * 0.07f); }

// A rolling terrain `size` units across, one quad per unit, with 20 boxes standing on it.
TriangleSoup Terrain(int size) {
    // A size of 100 gives 101 samples a side: 10,201 ground vertices and 20,000 ground triangles,
    // before the boxes add 480 vertices and 240 triangles.
    TriangleSoup soup;
    int samples = size + 1;
    for (int z = 0; z < samples; ++z) {
        for (int x = 0; x < samples; ++x) {
            float fx = static_cast<float>(x), fz = static_cast<float>(z);
            soup.vertices.push_back({fx, HillHeight(fx, fz), fz});
        }
    }
    for (int z = 0; z < size; ++z) {
        for (int x = 0; x < size; ++x) {
            // At size 100 the first quad has a = 0, b = 1, c = 101, d = 102. Both triangles, a-c-d
            // and a-d-b, wind so that their normals point up, which keeps the ground walkable.
            int a = z * samples + x, b = a + 1, c = a + samples, d = c + 1;
            soup.indices.insert(soup.indices.end(), {a, c, d, a, d, b});
        }
    }
    // The fixed seed puts the boxes in the same places on every call with the same size. Their
    // centres keep to the middle 80%, from 10 to 90 on a terrain of 100.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0.1f * static_cast<float>(size), 0.9f * static_cast<float>(size));
    for (int i = 0; i < 20; ++i) {
        float x = place(random), z = place(random);
        // The centre is 1 unit above the ground and the half height is 2, so a box is sunk 1 unit
        // at its centre and rises 3 above it.
        AddBox(soup, {x, HillHeight(x, z) + 1, z}, {2, 2, 2});
    }
    return soup;
}

constexpr int kArena = 100;

// Built on the first call and then shared, so both crowd benchmarks build their mesh from the same
// triangles.
const TriangleSoup& Arena() {
    static const TriangleSoup arena = Terrain(kArena);
    return arena;
}

// Seeded afresh on each call, so both crowd benchmarks start their agents at the same points, and
// the first 50 of a crowd of 200 stand where the crowd of 50 does.
std::vector<Vec3> StartPositions(int count) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(5, kArena - 5);
    std::vector<Vec3> starts;
    for (int i = 0; i < count; ++i) {
        float x = place(random), z = place(random);
        starts.push_back({x, HillHeight(x, z), z});
    }
    return starts;
}

// The chased target circles the middle of the arena.
Vec3 TargetAt(long frame) {
    // 0.3 radians a second at a radius of 20 is 6 units a second, against the agents' 2.5, so the
    // target outruns them and they have to keep cutting across. A full circle takes about 21
    // seconds.
    float angle = static_cast<float>(frame) * kFrame * 0.3f;
    float x = kArena * 0.5f + 20 * std::cos(angle), z = kArena * 0.5f + 20 * std::sin(angle);
    return {x, HillHeight(x, z), z};
}

void BM_CrowdThroughNavigation(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    World world;
    world.GetLog().SetEcho(false);
    Navigation& navigation = world.Add<Navigation>();
    if (!navigation.Build(Arena(), {})) {
        state.SkipWithError("no mesh");
        return;
    }
    std::vector<NavMeshAgent*> agents;
    for (Vec3 start : StartPositions(count)) {
        Object* object = world.CreateObject("Enemy");
        object->SetPosition(start);
        agents.push_back(object->AddComponent<NavMeshAgent>());
        agents.back()->speed = 2.5f;
    }
    long frame = 0;
    auto step = [&] {
        Vec3 target = TargetAt(frame);
        for (int i = 0; i < count; ++i) {
            // Spreads the new destinations over six frames: agent 0 gets one on frames 0, 6 and
            // 12, agent 1 on 5 and 11. A crowd of 50 thus asks for 8 or 9 a frame instead of 50 at
            // once.
            if ((frame + i) % kRepathFrames == 0) agents[i]->SetDestination(target);
        }
        world.Frame(kFrame);
        ++frame;
    };
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    for (auto _ : state) step();
    // Inverting the rate gives time per agent per frame: 200 agents over 300 frames divide the
    // run's time by 60,000. A cost that grows in step with the crowd keeps this figure level.
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same crowd settings as Navigation's, written out against Detour.
void BM_CrowdDirect(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    NavMeshBuildResult built = BuildNavMesh(Arena(), {});
    if (!built.mesh) {
        state.SkipWithError("no mesh");
        return;
    }
    int size = static_cast<int>(built.mesh->tile.size());
    // The mesh takes over this block through DT_TILE_FREE_DATA and releases it with Detour's own
    // allocator, so it must be a dtAlloc copy and not the vector's memory.
    auto* tile = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    std::memcpy(tile, built.mesh->tile.data(), built.mesh->tile.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    mesh->init(tile, size, DT_TILE_FREE_DATA);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 2048);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(Navigation::kCrowdCapacity, 0.5f, mesh);
    // Starts from Detour's defaults for slot 0 and changes four of them. The agents use this slot
    // because `params{}` leaves their obstacleAvoidanceType at 0.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2;
    params.maxAcceleration = 8;
    params.maxSpeed = 2.5f;
    params.collisionQueryRange = params.radius * 3;
    params.pathOptimizationRange = params.radius * 30;
    params.separationWeight = 2;
    // Obstacle avoidance is left out here and `avoiding` starts all false. The two must agree,
    // since the flag is only ever flipped later.
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION;
    std::vector<int> indices;
    std::vector<bool> avoiding(static_cast<size_t>(count), false);
    for (Vec3 start : StartPositions(count)) {
        float position[3] = {start.x, start.y, start.z};
        indices.push_back(crowd->addAgent(position, &params));
    }
    std::vector<Vec3> positions(static_cast<size_t>(count));
    const float halfExtents[3] = {2, 4, 2};
    dtQueryFilter filter;
    long frame = 0;
    auto step = [&] {
        Vec3 target = TargetAt(frame);
        float wanted[3] = {target.x, target.y, target.z};
        for (int i = 0; i < count; ++i) {
            if ((frame + i) % kRepathFrames != 0) continue;
            dtPolyRef ref = 0;
            float onMesh[3];
            // When no polygon lies within 2 units sideways and 4 up or down, ref stays 0 and
            // onMesh is not usable, so the agent keeps its earlier target.
            query->findNearestPoly(wanted, halfExtents, &filter, &ref, onMesh);
            if (ref) crowd->requestMoveTarget(indices[i], ref, onMesh);
        }
        // Navigation steers round the others only within 8 units of the destination.
        for (int i = 0; i < count; ++i) {
            const float* p = crowd->getAgent(indices[i])->npos;
            const float dx = p[0] - target.x, dz = p[2] - target.z;
            // 64 is 8 squared, which spares a square root. Height is left out of the distance.
            const bool near = dx * dx + dz * dz < 64;
            if (near == avoiding[i]) continue;
            avoiding[i] = near;
            dtCrowdAgentParams changed = crowd->getAgent(indices[i])->params;
            // The flip is right only because this point is reached when `near` differs from the
            // recorded state; running it on every frame would switch avoidance on and off.
            changed.updateFlags ^= DT_CROWD_OBSTACLE_AVOIDANCE;
            crowd->updateAgentParameters(indices[i], &changed);
        }
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < count; ++i) {
            const float* p = crowd->getAgent(indices[i])->npos;
            positions[i] = {p[0], p[1], p[2]};
        }
        benchmark::DoNotOptimize(positions.data());
        ++frame;
    };
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    for (auto _ : state) step();
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The crowd and the query both refer to the mesh, so the mesh goes last and takes the tile's
    // memory with it.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// Side by side: direct, then through our layer, at each crowd size. The crowd gathers as it
// chases, so both run the same frames of the same chase.
constexpr int kMeasuredFrames = 300;
BENCHMARK(BM_CrowdDirect)->Arg(50)->Arg(200)->Arg(1000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdThroughNavigation)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

const TriangleSoup& BigTerrain() {
    static const TriangleSoup terrain = Terrain(300);
    return terrain;
}

void BM_BuildTerrainFirst(benchmark::State& state) {
    World world;
    Navigation& navigation = world.Add<Navigation>();
    world.GetLog().SetEcho(false);
    for (auto _ : state) {
        // Emptying the cache is kept out of the time. Without it, later iterations would find the
        // mesh of the one before, which the check below reports as an error.
        state.PauseTiming();
        ClearNavMeshCache();
        state.ResumeTiming();
        if (!navigation.Build(BigTerrain(), {}) || navigation.LastBuildWasCacheHit()) state.SkipWithError("not built");
    }
}
BENCHMARK(BM_BuildTerrainFirst)->Unit(benchmark::kMillisecond);

void BM_BuildTerrainCached(benchmark::State& state) {
    World world;
    Navigation& navigation = world.Add<Navigation>();
    world.GetLog().SetEcho(false);
    // Fills the cache untimed, so that even the first measured build can be a hit; one that is not
    // is reported as an error.
    navigation.Build(BigTerrain(), {});
    for (auto _ : state) {
        if (!navigation.Build(BigTerrain(), {}) || !navigation.LastBuildWasCacheHit()) state.SkipWithError("no hit");
    }
}
BENCHMARK(BM_BuildTerrainCached)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
