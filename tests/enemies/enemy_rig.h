#pragma once

// A small arena built by code for the enemies' tests: targets and directors of each kind, an
// enemy state machine whose attack clip strikes half a second in, and enemies as placed.
#include <memory>
#include <string>

#include "fixtures/fake_director.h"
#include "game/enemies/ai_actions.h"
#include "game/enemies/ai_controller.h"
#include "game/enemies/ai_sounds.h"
#include "game/enemies/animation_event_script.h"
#include "game/flow/attack_target.h"
#include "game/flow/match_director.h"
#include "game/flow/mode_script.h"
#include "game_world.h"
#include "platform/anim/animations.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/ray_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/view/renderer.h"

namespace holdout::test {

// Stands in for the player's health or the gate: counts what "ApplyDamage" brings.
class TestTarget : public AttackTarget {
public:
    static constexpr const char* kTypeName = "TestTarget";
    Kind kind = Kind::Player;
    int strikes = 0;
    float damage = 0;
    Kind TargetKind() const override { return kind; }
    void ApplyDamage(float amount) {
        ++strikes;
        damage += amount;
    }
    static void Describe(TypeBuilder<TestTarget>& t) { t.Receiver("ApplyDamage", &TestTarget::ApplyDamage); }
};

// An event-list listener that counts its calls.
class CallCounter : public Component {
public:
    static constexpr const char* kTypeName = "CallCounter";
    int calls = 0;
    void Call() { ++calls; }
    static void Describe(TypeBuilder<CallCounter>& t) { t.Operation("Call", &CallCounter::Call); }
};

constexpr float kStep = World::kFixedDeltaTime;  // one physics step a frame
constexpr float kStrikeSeconds = 0.5f;           // into the test attack clip

struct EnemyRig {
    GameWorld world{5};
    int modeFlagBefore = ModeScript::m;

    EnemyRig() {
        world.GetLog().SetEcho(false);
        ModeScript::m = 0;
        auto library = std::make_shared<ClipLibrary>();
        library->Add(Clip{"Walk", 1, true, {}, {}});
        library->Add(Clip{"Attack", 1, true, {}, {{"AAttack", kStrikeSeconds}}});
        library->Add(Clip{"Die", 1, false, {}, {}});
        library->Add(AnimatorController{
            "Enemy",
            {{"a", 0}},
            {{"Chase", "Walk", {{"a", 2}}, 0}, {"Attack", "Attack", {{"a", 3}}, 0}, {"Die", "Die", {{"a", 5}}, 0}}});
        world.Get<Animations>().SetLibrary(library);
    }
    ~EnemyRig() { ModeScript::m = modeFlagBefore; }
    EnemyRig(const EnemyRig&) = delete;
    EnemyRig& operator=(const EnemyRig&) = delete;

    // A target whose box, 1 x 2 x 1, stands on position.
    TestTarget* AddTarget(AttackTarget::Kind kind, Vec3 position) {
        Object* o = world.CreateDormantObject(kind == AttackTarget::Kind::Gate ? "Gate" : "Player");
        o->SetLocalPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->center = {0, 1, 0};
        box->size = {1, 2, 1};
        auto* target = o->AddComponent<TestTarget>();
        target->kind = kind;
        world.Wake(*o);
        return target;
    }
    FakeDirector* AddDirector(MatchDirector::Kind kind) { return AddFakeDirector(world, kind); }

    // An enemy facing +z at position, its state machine on a body child or on itself.
    AIController* AddEnemy(Vec3 position, bool machineOnRoot = false) {
        Object* o = world.CreateDormantObject("Enemy");
        o->SetTag("Enemy");
        o->layer = AIActions::kEnemyLayer;
        o->SetLocalPosition(position);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->height = 2;
        o->AddComponent<Rigidbody>()->isKinematic = true;
        o->AddComponent<AudioSource>();
        auto* sounds = o->AddComponent<AISounds>();
        sounds->moveSound = "enemy_moan";
        sounds->attackSound = "enemy_strike";
        o->AddComponent<AIActions>();
        auto* controller = o->AddComponent<AIController>();
        Object* body = world.CreateDormantObject("Body", o);
        auto* look = body->AddComponent<Renderer>();
        look->center = {0, 1, 0};
        look->size = {0.6f, 2, 0.4f};
        (machineOnRoot ? o : body)->AddComponent<Animator>()->controller = "Enemy";
        world.Wake(*o);
        return controller;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kStep);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }
};

}  // namespace holdout::test
