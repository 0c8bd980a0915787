// Cost of one frame of the player walking a circle through a small hilly arena with rocks on
// its path: the whole world frame (controller, health, the character mover's casts and the
// physics step) against Bullet's own kinematic character controller stepped directly in the
// same arena, which does the same job: walk, slide along rocks, stay on the ground.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/flow/controls.h"
#include "game/player/fps_controller1.h"
#include "game/player/player_health.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain_collider.h"
#include "platform/systems/engine_systems.h"
#include "platform/view/camera.h"

namespace holdout {
namespace {

constexpr int kSamples = 33;
constexpr float kExtent = 60;
constexpr float kHeight = 1.5f;
constexpr float kStep = World::kFixedDeltaTime;  // one physics step a frame
constexpr float kSpeed = 5;                      // units per second
constexpr float kTurn = 30;                      // degrees per second: a circle of radius 9.5
constexpr float kRadius = 0.4f;
constexpr float kCapsuleHeight = 1.8f;  // end to end
const Vec3 kStart{30, 0, 20.5f};        // on the circle about the arena's middle

struct Arena {
    std::vector<float> heights;  // 0-1, rows along z
    std::vector<Vec3> rocks;     // centres of 2 x 2 x 2 boxes
};

const Arena& TheArena() {
    static const Arena arena = [] {
        Arena a;
        for (int row = 0; row < kSamples; ++row) {
            for (int column = 0; column < kSamples; ++column) {
                a.heights.push_back(0.5f + 0.5f * std::sin(column * 0.25f) * std::cos(row * 0.2f));
            }
        }
        // Eight on the walk's circle, twelve off it.
        for (int i = 0; i < 20; ++i) {
            float angle = static_cast<float>(i) * 0.785f + (i >= 8 ? 0.4f : 0);
            float distance = i < 8 ? 9.5f : 15 + static_cast<float>(i % 3) * 4;
            a.rocks.push_back({30 + distance * std::cos(angle), 1.5f, 30 + distance * std::sin(angle)});
        }
        return a;
    }();
    return arena;
}

class WalkInCircles : public InputSource {
public:
    void Sample(InputFrame& frame) override {
        frame.AddAxis(controls::kVertical, 1);
        frame.AddAxis(controls::kMouseX, 1);
    }
};

void BuildArena(World& world) {
    const Arena& arena = TheArena();
    auto* terrain = world.CreateObject("Terrain")->AddComponent<TerrainCollider>();
    terrain->size = {kExtent, kHeight, kExtent};
    terrain->resolution = kSamples;
    terrain->heights = arena.heights;
    for (Vec3 p : arena.rocks) {
        Object* rock = world.CreateObject("Rock");
        rock->localPosition = p;
        rock->AddComponent<BoxCollider>()->size = {2, 2, 2};
    }
}

void BM_PlayerFrame(benchmark::State& state) {
    World world;
    world.GetLog().SetEcho(false);
    AddEngineSystems(world);
    world.Get<Input>().AddSource(std::make_unique<WalkInCircles>());
    BuildArena(world);
    Object* player = world.CreateObject("FPSPlayer");
    player->localPosition = kStart + Vec3{0, kHeight + 0.5f, 0};
    auto* mover = player->AddComponent<CharacterController>();
    mover->center = {0, kCapsuleHeight / 2, 0};
    mover->radius = kRadius;
    mover->height = kCapsuleHeight;
    auto* controller = player->AddComponent<FPSController1>();
    controller->footstepSound = "footstep";
    auto* health = player->AddComponent<PlayerHealth>();
    health->damageTexture = "damage";
    player->AddComponent<AudioSource>();
    Object* view = world.CreateObject("MainCamera", player);
    view->SetTag("MainCamera");
    view->localPosition = {0, 1.6f, 0};
    view->AddComponent<Camera>();
    for (int settle = 0; settle < 50; ++settle) world.Frame(kStep);
    controller->rotateSpeed = kTurn;

    double walked = 0;
    int64_t grounded = 0;
    for (auto _ : state) {
        Vec3 before = player->Position();
        world.Frame(kStep);
        walked += Distance(before, player->Position());
        grounded += mover->isGrounded;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["units_per_frame"] = walked / frames;
    state.counters["grounded_share"] = static_cast<double>(grounded) / frames;
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

// The same world frames with the arena alone: what the world costs without a player in it.
void BM_ArenaFrameWithoutPlayer(benchmark::State& state) {
    World world;
    world.GetLog().SetEcho(false);
    AddEngineSystems(world);
    BuildArena(world);
    world.Frame(kStep);
    for (auto _ : state) world.Frame(kStep);
}
BENCHMARK(BM_ArenaFrameWithoutPlayer)->Unit(benchmark::kMicrosecond);

void BM_BulletCharacterStep(benchmark::State& state) {
    const Arena& arena = TheArena();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostPairs;
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity({0, -9.81f, 0});

    std::vector<float> heights;
    for (float h : arena.heights) heights.push_back(h * kHeight);
    btHeightfieldTerrainShape terrainShape(kSamples, kSamples, heights.data(), 0.0f, kHeight, 1, false);
    terrainShape.setLocalScaling({kExtent / (kSamples - 1), 1, kExtent / (kSamples - 1)});
    btBoxShape rockShape({1, 1, 1});
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    auto add = [&](btCollisionShape& shape, Vec3 at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), {at.x, at.y, at.z}));
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(object));
    };
    add(terrainShape, {kExtent / 2, kHeight / 2, kExtent / 2});
    for (Vec3 p : arena.rocks) add(rockShape, p);

    btCapsuleShape capsule(kRadius, kCapsuleHeight - 2 * kRadius);
    btPairCachingGhostObject ghost;
    ghost.setCollisionShape(&capsule);
    ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    btKinematicCharacterController character(&ghost, &capsule, 0.3f, btVector3(0, 1, 0));
    // It lays the capsule on its side when up is +y; stand it up again.
    const Vec3 start = kStart + Vec3{0, kHeight + 0.5f + kCapsuleHeight / 2, 0};
    ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), {start.x, start.y, start.z}));
    character.setGravity({0, -9.81f, 0});
    world.addCollisionObject(&ghost, btBroadphaseProxy::CharacterFilter,
                             btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
    world.addAction(&character);

    float heading = 0;  // degrees, from +z toward +x
    auto walk = [&] {
        heading += kTurn * kStep;
        Vec3 forward = Quat::AngleAxis(heading, Vec3::Up()) * Vec3::Forward() * (kSpeed * kStep);
        character.setWalkDirection({forward.x, forward.y, forward.z});
        world.stepSimulation(kStep, 0);
    };
    for (int settle = 0; settle < 50; ++settle) walk();

    double walked = 0;
    int64_t grounded = 0;
    for (auto _ : state) {
        btVector3 before = ghost.getWorldTransform().getOrigin();
        walk();
        walked += (ghost.getWorldTransform().getOrigin() - before).length();
        grounded += character.onGround();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["units_per_frame"] = walked / frames;
    state.counters["grounded_share"] = static_cast<double>(grounded) / frames;
    world.removeAction(&character);
    world.removeCollisionObject(&ghost);
    for (auto& object : statics) world.removeCollisionObject(object.get());
}
BENCHMARK(BM_BulletCharacterStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
