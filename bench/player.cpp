// Cost of one frame of the player walking a circle through a small hilly arena with rocks on
// its path: the whole world frame (controller, health, the character mover's casts and the
// physics step) against two baselines in the same arena, stepped directly on Bullet:
// - our mover's own work (the same collide-and-slide sweeps and ground cast, the same walk
//   and fall), which measures what our layers add;
// - Bullet's kinematic character controller, another algorithm for the same job (walk, slide
//   along rocks, stay on the ground), for reference: compare its grounded share.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "game/flow/controls.h"
#include "game/flow/record_keys.h"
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

// 33 samples a side make 32 cells, each 60 / 32 = 1.875 units wide.
constexpr int kSamples = 33;
constexpr float kExtent = 60;
constexpr float kHeight = 1.5f;
constexpr float kStep = World::kFixedDeltaTime;  // one physics step a frame
constexpr float kSpeed = 5;                      // units per second
// The radius is speed over turn rate: 5 / 0.5236 radians a second is about 9.5. Changing either
// speed or turn moves the walk off the ring of rocks.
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
                // The product of sine and cosine lies in -1 to 1, so a height lies in 0 to 1.
                // Scaled by kHeight, the ground runs from 0 to 1.5 units.
                a.heights.push_back(0.5f + 0.5f * std::sin(column * 0.25f) * std::cos(row * 0.2f));
            }
        }
        // Eight on the walk's circle, twelve off it.
        for (int i = 0; i < 20; ++i) {
            // 0.785 is about an eighth of a turn, so the first eight rocks close a ring. The other
            // twelve are turned by 0.4 to stand between those directions, at 15, 19 or 23 units,
            // which keeps them inside the 60-unit arena.
            float angle = static_cast<float>(i) * 0.785f + (i >= 8 ? 0.4f : 0);
            float distance = i < 8 ? 9.5f : 15 + static_cast<float>(i % 3) * 4;
            // With its centre at 1.5 a rock reaches from 0.5 to 2.5, at least a unit above the
            // highest ground, so the mover must slide round it.
            a.rocks.push_back({30 + distance * std::cos(angle), 1.5f, 30 + distance * std::sin(angle)});
        }
        return a;
    }();
    return arena;
}

// Holds both axes at 1 on every sample, so the pace and the turn rate come from the controller's
// own settings.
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
        rock->SetLocalPosition(p);
        rock->AddComponent<BoxCollider>()->size = {2, 2, 2};
    }
}

void BM_PlayerFrame(benchmark::State& state) {
    World world;
    world.GetLog().SetEcho(false);
    // The engine's systems come first, because the next line already needs the world's Input.
    AddEngineSystems(world);
    world.Get<Input>().AddSource(std::make_unique<WalkInCircles>());
    BuildArena(world);
    Object* player = world.CreateObject("FPSPlayer");
    // 1.5 + 0.5 puts the feet at y = 2, above the highest ground, so the player drops onto the
    // terrain during the settling frames.
    player->SetLocalPosition(kStart + Vec3{0, kHeight + 0.5f, 0});
    auto* mover = player->AddComponent<CharacterController>();
    // Half the height up, so that the object's position is at the feet, the point DirectMover also
    // measures from.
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
    view->SetLocalPosition({0, 1.6f, 0});
    view->AddComponent<Camera>();
    for (int settle = 0; settle < 50; ++settle) world.Frame(kStep);
    // Set after settling, because the controller starts at the stored look speed.
    // BM_DirectMoverStep changes speed at the same point, which keeps the two walks alike.
    controller->rotateSpeed = kTurn;

    double walked = 0;
    int64_t grounded = 0;
    for (auto _ : state) {
        Vec3 before = player->Position();
        world.Frame(kStep);
        // The distance includes climbing and falling. Read it with the grounded share beside the
        // time: two movers compare fairly only if they covered similar ground.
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
    // One untimed frame lets the new objects go through their first update before measuring
    // starts.
    world.Frame(kStep);
    for (auto _ : state) world.Frame(kStep);
}
BENCHMARK(BM_ArenaFrameWithoutPlayer)->Unit(benchmark::kMicrosecond);

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The arena in a Bullet world of its own, with nothing else in it.
class BulletArena {
public:
    BulletArena() {
        world.setGravity({0, -9.81f, 0});
        const Arena& arena = TheArena();
        // The shape keeps a pointer to these floats and does not copy them, so the vector must be
        // full before the shape is made and must not grow afterwards. It is declared before the
        // shape so that it outlives it.
        for (float h : arena.heights) heights_.push_back(h * kHeight);
        terrainShape_ = std::make_unique<btHeightfieldTerrainShape>(kSamples, kSamples, heights_.data(), 0.0f, kHeight,
                                                                    1, false);
        // Stretches the one-unit grid to 1.875 units a cell. The vertical scale stays 1 because
        // the heights are already in units.
        terrainShape_->setLocalScaling({kExtent / (kSamples - 1), 1, kExtent / (kSamples - 1)});
        // Bullet centres a heightfield on its own origin, halfway between the lowest and highest
        // height given. Moving it by (30, 0.75, 30) puts its corner at the origin and height 0 at
        // y = 0.
        Add(*terrainShape_, {kExtent / 2, kHeight / 2, kExtent / 2});
        for (Vec3 p : arena.rocks) Add(rockShape_, p);
    }
    // The world holds plain pointers and does not own these objects, so they are taken out while
    // both sides still exist.
    ~BulletArena() {
        for (auto& object : statics_) world.removeCollisionObject(object.get());
    }
    BulletArena(const BulletArena&) = delete;
    BulletArena& operator=(const BulletArena&) = delete;

private:
    // The transform is set before the object is added, since adding computes its broadphase box.
    // The mask leaves out other static objects, so terrain and rocks are not paired with each
    // other.
    void Add(btCollisionShape& shape, Vec3 at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(at)));
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics_.push_back(std::move(object));
    }

    // Order matters: the world is built from the addresses of the configuration, dispatcher,
    // solver and broadphase, so it is declared last and destroyed first.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btSequentialImpulseConstraintSolver solver_;
    std::vector<float> heights_;
    std::unique_ptr<btHeightfieldTerrainShape> terrainShape_;
    // Bullet takes half extents, so 1 here matches the size of 2 given to BoxCollider.
    btBoxShape rockShape_{{1, 1, 1}};
    std::vector<std::unique_ptr<btCollisionObject>> statics_;

public:
    btDbvtBroadphase broadphase;
    btDiscreteDynamicsWorld world{&dispatcher_, &broadphase, &solver_, &configuration_};
};

// The closest surface a sweep meets, other than the mover's own capsule.
class SweepPast : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepPast(const btVector3& from, const btVector3& to, const btCollisionObject& self)
        : ClosestConvexResultCallback(from, to), self_(self) {}
    // The capsule is itself in the world and each sweep starts inside it. Without this test it
    // would block its own motion at distance zero.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &self_ && ClosestConvexResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject& self_;
};

// FPSController1's walk and fall and CharacterController's collide and slide, done directly:
// the same sweeps, the same ground cast, the same physics step.
class DirectMover {
public:
    // Place runs before the body joins the world, so it has no broadphase handle yet and the box
    // update is skipped; adding the body then computes the box.
    explicit DirectMover(BulletArena& arena) : arena_(arena) {
        body_.setCollisionShape(&capsule_);
        body_.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        Place(kStart + Vec3{0, kHeight + 0.5f, 0});
        arena_.world.addCollisionObject(&body_);
    }
    ~DirectMover() { arena_.world.removeCollisionObject(&body_); }
    DirectMover(const DirectMover&) = delete;
    DirectMover& operator=(const DirectMover&) = delete;

    void Step(float turn) {
        heading_ += turn * kStep;
        Vec3 move = Vec3::Forward();
        // `grounded` is the result of the previous step's ground cast. On the ground the gathered
        // fall is dropped, so the next fall starts from zero.
        if (grounded) {
            gravity_ = {};
        } else {
            gravity_ += Vec3{0, -9.81f, 0} * kStep * FPSController1::kGravityShare;
            move += gravity_;
        }
        // The sum of walk and fall is normalized, so falling tilts the motion without making it
        // longer. With a gathered fall of 1, each of forward and down gets about 0.71 of the walk
        // speed.
        Move(Quat::AngleAxis(heading_, Vec3::Up()) * Normalized(move) * (kStep * FPSController1::kWalkSpeed));
        // With zero substeps Bullet advances by exactly the time given, without saving up or
        // interpolating, so each call is one physics step, taken after the body has moved.
        arena_.world.stepSimulation(kStep, 0);
    }
    Vec3 Feet() const { return feet_; }
    bool grounded = false;

private:
    static constexpr float kSkin = 0.02f;
    static constexpr float kGroundReach = 0.05f;
    static constexpr int kMaxSlides = 4;

    struct Hit {
        float distance;
        Vec3 normal;
    };
    // Takes the feet and sweeps from the capsule's centre, 0.9 higher. Bullet reports a fraction
    // of the path: 0.5 of a 0.12 sweep comes back as a distance of 0.06.
    std::optional<Hit> Sweep(Vec3 feet, Vec3 direction, float length) {
        btTransform from(btQuaternion::getIdentity(), ToBullet(feet + Vec3{0, kCapsuleHeight / 2, 0}));
        btTransform to(btQuaternion::getIdentity(), from.getOrigin() + ToBullet(direction * length));
        SweepPast callback(from.getOrigin(), to.getOrigin(), body_);
        arena_.world.convexSweepTest(&capsule_, from, to, callback);
        if (!callback.hasHit()) return std::nullopt;
        return Hit{callback.m_closestHitFraction * length, Normalized(FromBullet(callback.m_hitNormalWorld))};
    }
    // Moves up to the first surface, then spends what is left along it, for at most four passes.
    // Motion still left after the fourth is dropped.
    void Move(Vec3 motion) {
        Vec3 position = feet_;
        Vec3 remaining = motion;
        for (int slide = 0; slide < kMaxSlides; ++slide) {
            float length = Length(remaining);
            if (length < 1e-5f) break;
            Vec3 direction = remaining / length;
            auto hit = Sweep(position, direction, length + kSkin);
            if (!hit) {
                position += remaining;
                break;
            }
            // Stops a skin's width short of the surface. For a motion of 0.1 and a hit at 0.07 the
            // advance is 0.05, leaving 0.05 to slide. A hit closer than the skin gives 0, not a
            // step backwards.
            float advance = std::clamp(hit->distance - kSkin, 0.0f, length);
            position += direction * advance;
            remaining = direction * (length - advance);
            // Removes the part that runs into the surface: (0.04, 0, 0.03) against the normal (-1,
            // 0, 0) leaves (0, 0, 0.03). Head-on nothing is left, and the length test ends the
            // loop.
            remaining -= hit->normal * Dot(remaining, hit->normal);
        }
        Place(position);
        // The mover rests about a skin above the ground, so the cast has to reach past that gap,
        // 0.07 in all.
        auto ground = Sweep(position, -Vec3::Up(), kSkin + kGroundReach);
        // A slope of 40 degrees has a normal y of 0.77 and counts as ground; one of 50 degrees has
        // 0.64 and does not. The small tolerance keeps a slope of exactly 45 from flickering on
        // rounding.
        grounded = ground && ground->normal.y >= std::cos(45 * kDegreesToRadians) - 1e-4f;
    }
    // The one place that changes the position, so feet_ and the body's transform stay together.
    // The broadphase box is refreshed by hand once the body is in the world.
    void Place(Vec3 feet) {
        feet_ = feet;
        body_.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), ToBullet(feet + Vec3{0, kCapsuleHeight / 2, 0})));
        if (body_.getBroadphaseHandle()) arena_.world.updateSingleAabb(&body_);
    }

    BulletArena& arena_;
    // Bullet measures a capsule between the centres of its end spheres: 1.8 - 0.8 = 1.0 for the
    // full height of 1.8.
    btCapsuleShape capsule_{kRadius, kCapsuleHeight - 2 * kRadius};
    btCollisionObject body_;
    Vec3 feet_;
    Vec3 gravity_;
    float heading_ = 0;  // degrees, from +z toward +x
};

void BM_DirectMoverStep(benchmark::State& state) {
    BulletArena arena;
    // Declared after the arena, so it is destroyed first and can still take its body out of that
    // world.
    DirectMover mover(arena);
    // As the world's player settles: turning at the stored look speed, as its controller starts.
    for (int settle = 0; settle < 50; ++settle) mover.Step(record_keys::kRotateSpeedDefault);
    double walked = 0;
    int64_t grounded = 0;
    for (auto _ : state) {
        Vec3 before = mover.Feet();
        mover.Step(kTurn);
        walked += Distance(before, mover.Feet());
        grounded += mover.grounded;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["units_per_frame"] = walked / frames;
    state.counters["grounded_share"] = static_cast<double>(grounded) / frames;
}
BENCHMARK(BM_DirectMoverStep)->Unit(benchmark::kMicrosecond);

void BM_BulletCharacterStep(benchmark::State& state) {
    BulletArena arena;
    btDiscreteDynamicsWorld& world = arena.world;
    btGhostPairCallback ghostPairs;
    // Must be in place before the ghost is added: it tells the ghost which objects overlap it, and
    // the controller works its way out of rocks and ground from that list.
    arena.broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);

    btCapsuleShape capsule(kRadius, kCapsuleHeight - 2 * kRadius);
    btPairCachingGhostObject ghost;
    ghost.setCollisionShape(&capsule);
    ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    btKinematicCharacterController character(&ghost, &capsule, 0.3f, btVector3(0, 1, 0));
    // It lays the capsule on its side when up is +y; stand it up again.
    const Vec3 start = kStart + Vec3{0, kHeight + 0.5f + kCapsuleHeight / 2, 0};
    // The controller's position is the capsule's centre, not the feet: 2 + 0.9 = 2.9 starts it at
    // the same height as the other movers.
    ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), {start.x, start.y, start.z}));
    character.setGravity({0, -9.81f, 0});
    world.addCollisionObject(&ghost, btBroadphaseProxy::CharacterFilter,
                             btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
    world.addAction(&character);

    float heading = 0;  // degrees, from +z toward +x
    auto walk = [&] {
        heading += kTurn * kStep;
        Vec3 forward = Quat::AngleAxis(heading, Vec3::Up()) * Vec3::Forward() * (kSpeed * kStep);
        // Bullet takes the walk direction as the displacement for one step, not as a velocity,
        // hence the speed times kStep.
        character.setWalkDirection({forward.x, forward.y, forward.z});
        // The character was added as an action, so this one call both walks it and steps the
        // world.
        world.stepSimulation(kStep, 0);
    };
    for (int settle = 0; settle < 50; ++settle) walk();

    double walked = 0;
    int64_t grounded = 0;
    for (auto _ : state) {
        btVector3 before = ghost.getWorldTransform().getOrigin();
        walk();
        // Measured at the capsule's centre. That is a fixed offset from the feet, so the distance
        // compares directly with the other two benchmarks.
        walked += (ghost.getWorldTransform().getOrigin() - before).length();
        grounded += character.onGround();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["units_per_frame"] = walked / frames;
    state.counters["grounded_share"] = static_cast<double>(grounded) / frames;
    // The character, ghost and callback are locals that die before the arena. All three are
    // detached here, the ghost while its callback still works, so that the arena's destructor does
    // not reach through a dead pointer.
    world.removeAction(&character);
    world.removeCollisionObject(&ghost);
    arena.broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
}
BENCHMARK(BM_BulletCharacterStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
