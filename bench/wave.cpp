// Cost of one full Survival wave: ten enemies placed in one frame, each through its spawn
// door, into an arena whose physics already holds the terrain and the earlier wave. New bodies
// reach Bullet at the next physics step, so each timing runs up to the end of that step; the
// same bodies made and stepped directly on Bullet show what of it is Bullet's own.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <memory>
#include <string>
#include <vector>

#include "game/directors/level_script.h"
#include "game/enemies/door_animation.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/systems/engine_systems.h"
#include "platform/view/renderer.h"

namespace holdout {
namespace {

constexpr int kSpawnPoints = 10;
// Frames one physics step long, so that every frame steps once.
constexpr float kFrame = World::kFixedDeltaTime;
constexpr Vec3 kTerrainAt{100, 0, 150};
constexpr Vec3 kTerrainSize{90, 5, 80};

// Where an enemy stands: spawn point i (the door's child), at its feet.
Vec3 SpawnPoint(int i) { return {110.0f + 6 * i, 0.5f, 167}; }

// The enemy body of the content's enemy templates: tag, capsule, upright body, look.
class EnemyBody : public Template {
public:
    const std::string& Name() const override { return name_; }
    Object* Build(World& world) const override {
        Object* enemy = world.CreateDormantObject(name_);
        enemy->SetTag("Enemy");
        auto* capsule = AddDormantComponent<CapsuleCollider>(*enemy);
        static_cast<CapsuleCollider*>(capsule)->center = {0, 1, 0};
        auto* body = static_cast<Rigidbody*>(AddDormantComponent<Rigidbody>(*enemy));
        body->mass = 70;
        body->freezeRotation = true;
        auto* look = static_cast<Renderer*>(AddDormantComponent<Renderer>(*enemy));
        look->shape = "capsule";
        look->center = {0, 1, 0};
        look->size = {1, 2, 1};
        return enemy;
    }

private:
    std::string name_ = "Zombie";
};

struct WaveArena {
    World world{3};
    LevelScript* director = nullptr;

    WaveArena() {
        world.GetLog().SetEcho(false);
        AddEngineSystems(world);
        Object* terrain = world.CreateObject("Terrain");
        terrain->SetLocalPosition(kTerrainAt);
        terrain->AddComponent<TerrainCollider>()->size = kTerrainSize;
        director = world.CreateObject("Director")->AddComponent<LevelScript>();
        director->ai1 = {TemplateRef(std::make_shared<EnemyBody>())};
        for (int i = 0; i < kSpawnPoints; ++i) {
            Object* door = world.CreateObject("Door" + std::to_string(i));
            door->SetLocalPosition(SpawnPoint(i) - Vec3{0, 0.5f, 2});
            auto* animation = door->AddComponent<DoorAnimation>();
            animation->doorTransform = world.CreateObject("Part", door);
            Object* point = world.CreateObject("Spawn", door);
            point->SetLocalPosition({0, 0.5f, 2});
            director->spawnPoints.push_back(point);
        }
        world.Frame(kFrame);
    }
    void FullWave() {
        director->aa = 0;
        director->a1 = 90;
        director->SpawnRolledWave();
    }
    // Destroys the enemies placed after the first wave and runs the frame that releases them.
    void ClearLatestWave() {
        const auto enemies = world.FindAllWithTag("Enemy");
        for (size_t i = kSpawnPoints; i < enemies.size(); ++i) world.Destroy(enemies[i]);
        world.Frame(kFrame);
    }
};

// The wave, then the frame whose physics step builds the ten bodies and first moves them.
void BM_FullWaveOfTenEnemies(benchmark::State& state) {
    WaveArena arena;
    arena.director->SetEnabled(false);  // no wave of its own countdown among the timed ones
    arena.FullWave();                   // an earlier wave stands in the arena
    arena.world.Frame(kFrame);
    for (auto _ : state) {
        arena.FullWave();
        arena.world.Frame(kFrame);
        state.PauseTiming();
        arena.ClearLatestWave();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSpawnPoints);
}
BENCHMARK(BM_FullWaveOfTenEnemies)->Unit(benchmark::kMicrosecond);

// The physics of the same wave straight on Bullet: ten capsule bodies as the enemy template
// has them (70 kg, upright) made at the spawn points of a world holding the flat terrain and
// the ten of the earlier wave, then one step.
class DirectArena {
public:
    DirectArena() : terrainShape_(2, 2, flat_.data(), 0.0f, kTerrainSize.y, 1, false), capsuleShape_(0.5f, 1) {
        dynamics_.setGravity({0, -9.81f, 0});
        terrainShape_.setLocalScaling({kTerrainSize.x, 1, kTerrainSize.z});
        Vec3 centre = kTerrainAt + kTerrainSize * 0.5f;
        terrain_.setCollisionShape(&terrainShape_);
        terrain_.setWorldTransform(btTransform(btQuaternion::getIdentity(), {centre.x, centre.y, centre.z}));
        terrain_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        dynamics_.addCollisionObject(&terrain_);
        AddWave();
        dynamics_.stepSimulation(kFrame, 0);
    }
    ~DirectArena() {
        while (!bodies_.empty()) RemoveLatest();
        dynamics_.removeCollisionObject(&terrain_);
    }
    void AddWave() {
        for (int i = 0; i < kSpawnPoints; ++i) {
            Vec3 at = SpawnPoint(i) + Vec3{0, 1, 0};
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &capsuleShape_);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {at.x, at.y, at.z});
            auto body = std::make_unique<btRigidBody>(info);
            btVector3 inertia(0, 0, 0);
            capsuleShape_.calculateLocalInertia(70, inertia);
            body->setMassProps(70, inertia);
            body->updateInertiaTensor();
            body->setDamping(0, 0.05f);
            body->setAngularFactor(0);
            body->setGravity(dynamics_.getGravity());
            dynamics_.addRigidBody(body.get());
            bodies_.push_back(std::move(body));
        }
    }
    void Step() { dynamics_.stepSimulation(kFrame, 0); }
    void RemoveLatestWave() {
        for (int i = 0; i < kSpawnPoints; ++i) RemoveLatest();
    }

private:
    void RemoveLatest() {
        dynamics_.removeRigidBody(bodies_.back().get());
        bodies_.pop_back();
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<float> flat_ = std::vector<float>(4, 0.0f);
    btHeightfieldTerrainShape terrainShape_;
    btCapsuleShape capsuleShape_;
    btCollisionObject terrain_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void BM_FullWaveBodiesDirectOnBullet(benchmark::State& state) {
    DirectArena arena;
    for (auto _ : state) {
        arena.AddWave();
        arena.Step();
        state.PauseTiming();
        arena.RemoveLatestWave();
        arena.Step();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSpawnPoints);
}
BENCHMARK(BM_FullWaveBodiesDirectOnBullet)->Unit(benchmark::kMicrosecond);

// The frame whose wave countdown runs out (the wave and the doors' first steps) and the next,
// whose physics step builds the new bodies.
void BM_FramesOfAFullWave(benchmark::State& state) {
    WaveArena arena;
    arena.FullWave();
    arena.world.Frame(kFrame);
    for (auto _ : state) {
        arena.director->t = 0;
        arena.director->aa = 0;
        arena.director->a1 = 100;  // whatever the roll, a full wave
        arena.world.Frame(kFrame);
        arena.world.Frame(kFrame);
        state.PauseTiming();
        arena.ClearLatestWave();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FramesOfAFullWave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
