// Cost of a frame of the Survival arena with 50, 200 and 1,000 live enemies chasing an idle
// player: the game's own walkers (controller, sounds, agent, kinematic capsule and, unless
// still, the animated figure) through the world's frame, against a baseline that drives the
// same Bullet bodies and the same Detour crowd directly, with no components: every 0.1 s a
// look at the player, with a path request only when it has moved or the agent has stopped
// heading anywhere (as Navigation asks), a crowd update each frame with the same settings,
// the capsules placed where the crowd puts them, the same physics steps and, for animated
// figures, the walk clip sampled for every part of every figure.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/ai_controller.h"
#include "game/player/player_health.h"
#include "game_arena.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/navigation.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/static_geometry.h"
#include "platform/physics/terrain_collider.h"

namespace holdout {
namespace {

using bench::Game;
using bench::StartPositions;

constexpr float kFrame = 1.0f / 60;
constexpr int kRepathFrames = 6;  // the controllers re-path every 0.1 s
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 300;
constexpr float kAvoidanceDistance = 8;  // Navigation's
const char* const kEnemy = "Enemy1";
const char* const kEnemyWalk = "WalkerWalk";  // its chase state's clip

// The Survival arena as it loads, without its director: the enemies are placed here instead.
// The player cannot die, so that the arena stays.
struct ArenaWorld {
    World world{4};
    Object* player = nullptr;

    ArenaWorld() {
        world.GetLog().SetEcho(false);
        SetUpGameWorld(world, Game(), "");
        world.LoadSceneNow("Arena");
        world.Destroy(world.Find("Director"));
        player = world.Find("FPSPlayer");
        player->GetComponent<PlayerHealth>()->currentHealth = 1e9f;
        world.Frame(kFrame);
    }
};

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// An enemy's share of a frame in microseconds, on the same clock for every benchmark here, so
// that the direct baseline's and the world's read side by side: the world's with the arena's
// own frame taken out, the direct's whole.
void ReportShare(benchmark::State& state, Clock::duration measured, int count, double arenaFrameMicroseconds = 0) {
    const double frame = Microseconds(measured) / static_cast<double>(state.iterations());
    state.counters["enemy_us"] = (frame - arenaFrameMicroseconds) / count;
}

// The arena's frame alone in microseconds, measured in the same process.
double ArenaFrameMicroseconds() {
    ArenaWorld arena;
    for (int i = 0; i < kWarmUpFrames; ++i) arena.world.Frame(kFrame);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i) arena.world.Frame(kFrame);
    return Microseconds(Clock::now() - start) / kMeasuredFrames;
}

// figures: whether the enemies' figures animate. Without, an enemy does the work the direct
// baseline does (crowd, body, and its own controller, sounds and look-ups), like for like.
void EnemiesThroughTheWorld(benchmark::State& state, bool figures) {
    const int count = static_cast<int>(state.range(0));
    Clock::duration measured{};
    {
        ArenaWorld arena;
        TemplateRef enemy = Game().scenes->FindTemplate(kEnemy);
        for (Vec3 start : StartPositions(arena.player->Position(), count)) {
            Object* placed = arena.world.Instantiate(enemy, start, Quat::Identity());
            if (!figures) placed->GetComponentInChildren<Animator>()->SetEnabled(false);
        }
        for (int i = 0; i < kWarmUpFrames; ++i) arena.world.Frame(kFrame);
        const Clock::time_point start = Clock::now();
        for (auto _ : state) arena.world.Frame(kFrame);
        measured = Clock::now() - start;
        state.counters["alive"] = static_cast<double>(arena.world.FindAll<AIController>().size());
    }
    // Afterwards, so that the world measured above is made just as it always was.
    ReportShare(state, measured, count, ArenaFrameMicroseconds());
    state.counters["per_enemy"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The arena's own frame (the player, the HUD, the scenery): what the frames above cost
// beyond their enemies. An enemy's share of a frame is (frame - this) / count, which the
// frames above report as enemy_us.
void BM_ArenaAlone(benchmark::State& state) {
    ArenaWorld arena;
    for (int i = 0; i < kWarmUpFrames; ++i) arena.world.Frame(kFrame);
    for (auto _ : state) arena.world.Frame(kFrame);
}
BENCHMARK(BM_ArenaAlone)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_EnemiesThroughTheWorld(benchmark::State& state) { EnemiesThroughTheWorld(state, true); }
void BM_EnemiesThroughTheWorldFiguresStill(benchmark::State& state) { EnemiesThroughTheWorld(state, false); }

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }

// Bullet and Detour driven by hand over the same arena: its static colliders, the player's
// capsule, one kinematic capsule and one crowd agent per enemy, and with figures the local
// pose of every part the walk clip moves.
class DirectArena {
public:
    DirectArena(int count, bool figures) {
        ArenaWorld arena;  // the scene's colliders, mesh and player position
        playerPosition_ = arena.player->Position();
        dynamics_.setGravity({0, -9.81f, 0});
        for (Collider* collider : arena.world.FindAll<Collider>()) AddStatic(*collider);
        BuildCrowd(arena.world);
        const auto* controller = Game().scenes->FindTemplate(kEnemy)->Build(arena.world)->GetComponent<AIController>();
        dtCrowdAgentParams params = AgentParams(controller->aiSpeed);
        for (Vec3 start : StartPositions(playerPosition_, count)) {
            auto body = std::make_unique<Body>();
            body->shape = std::make_unique<btCapsuleShape>(AIController::kCapsuleRadius,
                                                           2.15f - 2 * AIController::kCapsuleRadius);
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body->shape.get());
            info.m_startWorldTransform.setOrigin(ToBullet(start + Vec3{0, 1.075f, 0}));
            body->rigid = std::make_unique<btRigidBody>(info);
            body->rigid->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            dynamics_.addRigidBody(body->rigid.get());
            float position[3] = {start.x, start.y, start.z};
            body->agent = crowd_->addAgent(position, &params);
            if (figures) body->parts.resize(walk_->tracks.size());
            bodies_.push_back(std::move(body));
        }
    }
    ~DirectArena() {
        for (auto& body : bodies_) dynamics_.removeRigidBody(body->rigid.get());
        for (auto& object : statics_) dynamics_.removeCollisionObject(object.get());
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
    }

    void Frame() {
        if (frame_ % kRepathFrames == 0) {
            const float wanted[3] = {playerPosition_.x, playerPosition_.y, playerPosition_.z};
            const float halfExtents[3] = {2, 4, 2};
            for (auto& body : bodies_) {
                if (IsHeading(*crowd_->getAgent(body->agent)) && body->requested == playerPosition_) continue;
                dtPolyRef ref = 0;
                float onMesh[3];
                query_->findNearestPoly(wanted, halfExtents, &filter_, &ref, onMesh);
                if (!ref) continue;
                crowd_->requestMoveTarget(body->agent, ref, onMesh);
                body->requested = playerPosition_;
            }
        }
        // Avoidance only near the destination, as Navigation steers.
        for (auto& body : bodies_) {
            const float* p = crowd_->getAgent(body->agent)->npos;
            const float dx = p[0] - playerPosition_.x, dz = p[2] - playerPosition_.z;
            const bool near = dx * dx + dz * dz < kAvoidanceDistance * kAvoidanceDistance;
            if (near == body->avoiding) continue;
            body->avoiding = near;
            dtCrowdAgentParams params = crowd_->getAgent(body->agent)->params;
            params.updateFlags ^= DT_CROWD_OBSTACLE_AVOIDANCE;
            crowd_->updateAgentParameters(body->agent, &params);
        }
        crowd_->update(kFrame, nullptr);
        accumulated_ += kFrame;
        while (accumulated_ >= World::kFixedDeltaTime) {
            accumulated_ -= World::kFixedDeltaTime;
            for (auto& body : bodies_) {
                const float* p = crowd_->getAgent(body->agent)->npos;
                btTransform& pose = body->rigid->getWorldTransform();
                btVector3 wanted(p[0], p[1] + 1.075f, p[2]);
                if (pose.getOrigin() == wanted) continue;
                pose.setOrigin(wanted);
                body->rigid->activate();
            }
            dynamics_.stepSimulation(World::kFixedDeltaTime, 0);
        }
        for (auto& body : bodies_) Pose(*body);
        ++frame_;
    }

private:
    struct PartPose {
        Vec3 position, scale;
        Quat rotation;
    };
    struct Body {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> rigid;
        int agent = -1;
        bool avoiding = false;
        Vec3 requested;               // where its path was last asked to lead
        std::vector<PartPose> parts;  // one per track of the walk; none with figures still
        float clipTime = 0;
    };

    static bool IsHeading(const dtCrowdAgent& agent) {
        return agent.targetState == DT_CROWDAGENT_TARGET_VALID ||
               agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
               agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
               agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    }

    // The walk at full weight, as a state machine plays between its fades.
    void Pose(Body& body) const {
        if (body.parts.empty()) return;
        body.clipTime = std::fmod(body.clipTime + kFrame, walk_->length);
        for (size_t i = 0; i < walk_->tracks.size(); ++i) {
            const ClipTrack& track = walk_->tracks[i];
            PartPose& part = body.parts[i];
            switch (track.channel) {
                case PoseChannel::Position: part.position = track.SampleVector(body.clipTime); break;
                case PoseChannel::Rotation: part.rotation = track.SampleRotation(body.clipTime); break;
                case PoseChannel::Scale: part.scale = track.SampleVector(body.clipTime); break;
            }
        }
    }

    void AddStatic(const Collider& collider) {
        ColliderShape s = collider.Shape();
        const Object& o = collider.GetObject();
        std::unique_ptr<btCollisionShape> shape;
        btTransform pose(btQuaternion(o.Rotation().x, o.Rotation().y, o.Rotation().z, o.Rotation().w),
                         ToBullet(o.Position() + o.Rotation() * s.offset));
        switch (s.kind) {
            case ColliderShape::Kind::Box: shape = std::make_unique<btBoxShape>(ToBullet(s.halfExtents)); break;
            case ColliderShape::Kind::Sphere: shape = std::make_unique<btSphereShape>(s.radius); break;
            case ColliderShape::Kind::Capsule:
                shape = std::make_unique<btCapsuleShape>(s.radius, s.height - 2 * s.radius);
                break;
            case ColliderShape::Kind::Terrain: {
                heights_.assign(static_cast<size_t>(s.samples) * s.samples, 0.0f);
                auto terrain = std::make_unique<btHeightfieldTerrainShape>(s.samples, s.samples, heights_.data(), 0.0f,
                                                                           s.halfExtents.y * 2, 1, false);
                terrain->setLocalScaling(
                    {s.halfExtents.x * 2 / (s.samples - 1), 1, s.halfExtents.z * 2 / (s.samples - 1)});
                pose = btTransform(btQuaternion::getIdentity(), ToBullet(o.Position() + s.offset));
                shape = std::move(terrain);
                break;
            }
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(pose);
        bool mover = dynamic_cast<const CharacterController*>(&collider) != nullptr;
        object->setCollisionFlags(mover ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        dynamics_.addCollisionObject(object.get());
        shapes_.push_back(std::move(shape));
        statics_.push_back(std::move(object));
    }

    void BuildCrowd(World& world) {
        CachedNavMeshBuild built = BuildNavMeshCached(CollectStaticGeometry(world),
                                                      *world.FindFirst<NavMeshSettings>());
        int size = static_cast<int>(built.result.mesh->tile.size());
        auto* tile = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::memcpy(tile, built.result.mesh->tile.data(), built.result.mesh->tile.size());
        mesh_ = dtAllocNavMesh();
        mesh_->init(tile, size, DT_TILE_FREE_DATA);
        query_ = dtAllocNavMeshQuery();
        query_->init(mesh_, 2048);
        crowd_ = dtAllocCrowd();
        crowd_->init(Navigation::kCrowdCapacity, 0.5f, mesh_);
        dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 1;
        crowd_->setObstacleAvoidanceParams(0, &avoidance);
    }

    static dtCrowdAgentParams AgentParams(float speed) {
        dtCrowdAgentParams params{};
        params.radius = 0.5f;
        params.height = 2;
        params.maxAcceleration = 8;
        params.maxSpeed = speed;
        params.collisionQueryRange = params.radius * 3;
        params.pathOptimizationRange = params.radius * 30;
        params.separationWeight = 2;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_SEPARATION;
        return params;
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<float> heights_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<Body>> bodies_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    Vec3 playerPosition_;
    const Clip* walk_ = Game().clips->FindClip(kEnemyWalk);
    double accumulated_ = 0;
    long frame_ = 0;
};

void EnemiesDirect(benchmark::State& state, bool figures) {
    const int count = static_cast<int>(state.range(0));
    DirectArena arena(count, figures);
    for (int i = 0; i < kWarmUpFrames; ++i) arena.Frame();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) arena.Frame();
    ReportShare(state, Clock::now() - start, count);
    state.counters["per_enemy"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_EnemiesDirect(benchmark::State& state) { EnemiesDirect(state, false); }
void BM_EnemiesDirectAnimated(benchmark::State& state) { EnemiesDirect(state, true); }

BENCHMARK(BM_EnemiesDirect)->Arg(50)->Arg(200)->Arg(1000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemiesDirectAnimated)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemiesThroughTheWorldFiguresStill)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemiesThroughTheWorld)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
