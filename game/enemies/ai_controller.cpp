/*
 * Drives one enemy from its setup to its removal. Start finds the parts and the target; after that
 * Update measures distances and sets canAttack, FixedUpdate turns that into chasing or attacking,
 * and AiMove renews the path on a timer of its own. GetDamage lowers the health and, once it is
 * used up, starts StartDestroy, which reports the kill and hands over to DestroyAI. Three flags
 * keep these apart: setAI holds them back until setup is done, attacking suspends the chase during
 * a strike, and startDestroy blocks strikes and further damage after death.
 */
#include "game/enemies/ai_controller.h"

#include <cmath>
#include <string>

#include "game/enemies/animation_event_script.h"
#include "game/flow/attack_target.h"
#include "game/flow/damage_direction.h"
#include "game/flow/game_menu.h"
#include "game/flow/match_director.h"
#include "game/flow/mode_script.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/kit/kit_gun.h"
#include "platform/physics/ray_hit.h"
#include "platform/ui/text.h"
#include "platform/view/visibility.h"

namespace holdout {

namespace {

constexpr const char* kAnimationParameter = "a";
constexpr int kChase = 2;
constexpr int kAttack = 3;
constexpr int kHit = 4;  // remembered, never written
constexpr int kDying = 5;
constexpr int kKitGunFullClips = 10;

Object* TargetObject(const AttackTarget* target) { return target ? &target->GetObject() : nullptr; }

}  // namespace

void AIController::OnEnable() {
    if (!despawned) return;
    // No animation state has this value, so the chase request in AIFallow is written to the
    // animator even if chase was the last state remembered.
    setAnimation = -1;
    AIFallow();
    // Cleared last: while it is still set, AIFallow skips its distance test and cannot mark the
    // enemy despawned again from an old distance.
    despawned = false;
}

void AIController::Start() {
    if (!firstStart) return;
    // Awake1 must come first, because SetAI already uses the animator, the agent and the target it
    // finds.
    Awake1();
    SetAI();
    firstStart = false;
    if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) capsule->radius = kCapsuleRadius;
}

void AIController::Awake1() {
    World& world = GetWorld();
    Object& self = GetObject();
    anim = self.GetComponentInChildren<Animator>();
    if (Animator* machine = anim.Get(); machine && !machine->GetComponent<AnimationEventScript>()) {
        machine->GetObject().AddComponent<AnimationEventScript>();
    }
    aiTransform = &self;
    aiSounds = GetComponent<AISounds>();
    agent = self.AddComponent<NavMeshAgent>();
    despawnDistance = 10000;
    Object* target = nullptr;
    if (DirectorKindForFlag(ModeScript::m) == MatchDirector::Kind::Defense) {
        target = TargetObject(FindAttackTarget(world, AttackTarget::Kind::Gate));
        // Without a gate the mode flag itself changes, not just this enemy's target. The flag is
        // shared, so StartDestroy later looks up its director by the new value too.
        if (!target) ModeScript::m = ModeScript::kSurvival;
    }
    if (!target) target = TargetObject(FindAttackTarget(world, AttackTarget::Kind::Player));
    SetTarget(target);
}

void AIController::SetAI() {
    if (setAI) return;
    // Strike reach is measured from this child, 1 unit up and 1.5 along the enemy's local z axis,
    // rather than from the enemy's own position.
    Object* point = GetWorld().CreateObject("attackObject", &GetObject());
    point->SetLocalPosition({0, 1, 1.5f});
    point->SetLocalRotation(Quat::Identity());
    attackObject = point;
    SetAnimation(kChase);
    rb = GetComponent<Rigidbody>();
    if (Rigidbody* body = rb.Get()) {
        body->freezeRotation = true;
        body->mass = 75;
    }
    SetSpeed(aiSpeed);
    AiMove();
    // Set last, since Update, FixedUpdate and GetDamage do nothing until it is true.
    setAI = true;
}

void AIController::SetTarget(Object* a) {
    aiTarget = a;
    targetTransform = a;
    targetCollider = a ? a->GetComponent<Collider>() : nullptr;
}

// Uses the collider's bounding box, so a wide target is reached at its near side instead of its
// centre. Without a target it returns p, which reads as distance zero; Update therefore leaves
// before calling it in that case.
Vec3 AIController::TargetPointNearest(Vec3 p) const {
    if (const Collider* collider = targetCollider.Get()) return collider->ClosestPointOnBounds(p);
    const Object* target = targetTransform.Get();
    return target ? target->Position() : p;
}

void AIController::Update() {
    if (!setAI) return;
    const Object* target = targetTransform.Get();
    if (!target) {
        canAttack = false;
        return;
    }
    distance = Distance(GetObject().Position(), target->Position());
    // The distance to the target's position is a coarse gate. Only inside it is distanceToObstacle
    // renewed; outside it keeps its last value.
    if (distance <= preAttackRange) {
        const Vec3 point = attackObject ? attackObject->Position() : GetObject().Position();
        distanceToObstacle = Distance(point, TargetPointNearest(point));
        canAttack = distanceToObstacle <= attackRange;
    } else {
        canAttack = false;
    }
}

void AIController::FixedUpdate() {
    if (!setAI) return;
    if (!attacking) AIFallow();
    if (!canAttack) return;
    AIAttack();
    // Between stopDistance and stopDistance plus the slack neither line acts, so the speed stays
    // as it was and does not flicker at the edge.
    if (distanceToObstacle <= stopDistance) SetSpeed(0);
    if (distanceToObstacle > stopDistance + kReachSlack) SetSpeed(aiSpeed);
}

void AIController::AIFallow() {
    SetSpeed(aiSpeed);
    SetAnimation(kChase);
    if (!despawned && distance > despawnDistance) despawned = true;
}

void AIController::AiMove() {
    // Returning without a new Invoke ends the repeating chain for a dead enemy. The other paths
    // renew it, even with no target, so movement picks up once one is set.
    if (aiHealth <= 0) return;
    const Object* target = targetTransform.Get();
    if (despawned) {
        Invoke("AiMove", kDespawnedRepathSeconds);
        return;
    }
    if (target) {
        const Vec3 point = attackObject ? attackObject->Position() : GetObject().Position();
        // Close in, it heads for the nearest point of the target's bounds, the same point that
        // reach is measured to.
        const Vec3 destination = distance < preAttackRange ? TargetPointNearest(point) : target->Position();
        if (NavMeshAgent* walker = agent.Get()) walker->SetDestination(destination);
    }
    Invoke("AiMove", kRepathSeconds);
}

void AIController::AIAttack() {
    if (startDestroy || attacking) return;
    // Stays set until AAttack clears it, so the calls from the following fixed steps do not
    // restart the animation or the sound.
    attacking = true;
    SetAnimation(kAttack);
    if (AISounds* sounds = aiSounds.Get()) sounds->AttackSound();
}

void AIController::AAttack() {
    if (startDestroy) return;
    // Reach is tested again when the blow lands, with some slack, so a target that has moved away
    // since the attack began is missed.
    if (distanceToObstacle <= attackRange + kReachSlack) {
        if (Object* target = aiTarget.Get()) {
            ReportStrike(GetWorld(), *target, GetObject().Position());
            GetWorld().SendMessage(*target, "ApplyDamage", aiDamage);
        }
    }
    // Cleared on a miss as well; otherwise FixedUpdate would never return to the chase.
    attacking = false;
}

void AIController::ADamage() { SetSpeed(aiSpeed); }

void AIController::GetDamage(int damage) {
    // Ignoring hits after death keeps one enemy from being scored or counted twice.
    if (startDestroy || !setAI) return;
    aiHealth -= damage;
    // With 30 health, a hit of 20 leaves 10 and only slows the enemy; a second one gives -10 and
    // kills it. The half speed lasts until the next SetSpeed call, from ADamage or from the chase
    // step.
    if (aiHealth >= 1) {
        SetSpeed(aiSpeed * 0.5f);
        SetAnimation(kHit);
        onHit.Fire();
        return;
    }
    RaiseKitGunClips();
    if (!startDestroy) StartRoutine(StartDestroy());
}

void AIController::RaiseKitGunClips() {
    World& world = GetWorld();
    KitGun* gun = world.FindFirst<KitGun>();
    // A kill at 9 clips makes 10 and the label "10 / 10"; at 10 a kill adds nothing. The clip is
    // added even if there is no label to update.
    if (!gun || gun->clips > kKitGunFullClips - 1) return;
    gun->clips += 1;
    const GameMenu* menu = world.FindFirst<GameMenu>();
    Object* label = menu ? menu->ammoText.Get() : nullptr;
    if (Text* text = label ? label->GetComponent<Text>() : nullptr) {
        text->text = std::to_string(gun->clips) + " / " + std::to_string(kKitGunFullClips);
    }
}

void AIController::SetSpeed(float f) {
    // Callers ask on every fixed step, so the agent is written only on a real change. Code that
    // sets the agent's speed directly would leave setSpeed out of step with it.
    if (std::fabs(f - setSpeed) < kSpeedTolerance) return;
    if (NavMeshAgent* walker = agent.Get()) walker->speed = f;
    setSpeed = f;
}

void AIController::SetAnimation(int f) {
    // Once health is used up, every request becomes the dying state, so a late chase or attack
    // request cannot replace it.
    if (aiHealth <= 0) {
        if (Animator* machine = anim.Get()) machine->SetInteger(kAnimationParameter, kDying);
        return;
    }
    if (f == setAnimation) return;
    // A hit changes only the remembered state. The next chase request then differs from it and is
    // written again: 2, hit (4), 2.
    if (Animator* machine = anim.Get(); machine && f != kHit) machine->SetInteger(kAnimationParameter, f);
    setAnimation = f;
}

Routine AIController::StartDestroy() {
    World& world = GetWorld();
    startDestroy = true;
    GetObject().layer = kIgnoreRaycastLayer;
    if (MatchDirector* director = FindDirector(world, DirectorKindForFlag(ModeScript::m))) {
        // The score goes in before the kill is counted, because EnemyDie may end the level, and
        // the score stored then must include this kill.
        director->AddScores(aiScores);
        director->EnemyDie();
    }
    if (NavMeshAgent* walker = agent.Get()) walker->SetEnabled(false);
    onDie.Fire();
    SetAnimation(kDying);
    if (AISounds* sounds = aiSounds.Get()) sounds->DieSound();

    co_await Seconds{kDyingSeconds};

    // The rigidbody goes before the capsule is switched off; a body still simulated without its
    // collider could sink through the floor.
    world.Destroy(rb.Get());
    if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    if (AudioSource* source = GetComponent<AudioSource>()) source->Stop();
    const auto& children = GetObject().Children();
    // Only the first child is searched. If no renderer is found there, DestroyAI removes the enemy
    // at once.
    aiRenderer = children.empty() ? nullptr : children.front()->GetComponentInChildren<Renderer>();
    DestroyAI();
    co_await NextFrame{};
}

// While the body can be seen it puts itself off and checks again later, so remains do not vanish
// in view.
void AIController::DestroyAI() {
    if (const Renderer* body = aiRenderer.Get(); body && IsVisible(*body)) {
        Invoke("DestroyAI", kVisibleRecheckSeconds);
        return;
    }
    GetWorld().Destroy(&GetObject());
}

// AiMove and DestroyAI are entered here under the same names their Invoke calls use; keep them
// equal when renaming.
void AIController::Describe(TypeBuilder<AIController>& t) {
    t.Inherit<AICControllerBase>()
        .Field("aiDamage", &AIController::aiDamage, FieldRole::Configured, "per strike")
        .Range(1, 100, "health")
        .Field("aiHealth", &AIController::aiHealth)
        .Range(10, 3000, "health")
        .Working("aiRenderer", &AIController::aiRenderer)
        .Field("aiScores", &AIController::aiScores, FieldRole::Configured, "on death")
        .Unit("points")
        .Working("aiSounds", &AIController::aiSounds)
        .Field("aiSpeed", &AIController::aiSpeed)
        .Range(0.5, 10, "units/s")
        .Working("aiTarget", &AIController::aiTarget)
        .Working("aiTransform", &AIController::aiTransform)
        .Working("anim", &AIController::anim)
        .Working("attacking", &AIController::attacking)
        .Working("attackObject", &AIController::attackObject)
        .Field("attackRange", &AIController::attackRange)
        .Range(0.1, 3, "units")
        .Working("canAttack", &AIController::canAttack)
        .Field("detectRange", &AIController::detectRange)
        .Range(5, 150, "units")
        .Working("distance", &AIController::distance)
        .Unit("units")
        .Working("distanceToObstacle", &AIController::distanceToObstacle)
        .Unit("units")
        .Field("preAttackRange", &AIController::preAttackRange)
        .Range(1, 10, "units")
        .Working("rb", &AIController::rb)
        .Working("setAI", &AIController::setAI)
        .Working("setAnimation", &AIController::setAnimation)
        .Working("setSpeed", &AIController::setSpeed)
        .Unit("units/s")
        .Working("startDestroy", &AIController::startDestroy)
        .Field("stopDistance", &AIController::stopDistance)
        .AtLeast(0, "units")
        .Working("targetCollider", &AIController::targetCollider)
        .Working("targetTransform", &AIController::targetTransform)
        .Working("firstStart", &AIController::firstStart)
        .Working("despawned", &AIController::despawned)
        .Working("despawnDistance", &AIController::despawnDistance)
        .Unit("units")
        .Working("agent", &AIController::agent)
        .Operation("AiMove", &AIController::AiMove)
        .Operation("DestroyAI", &AIController::DestroyAI)
        .NamedRoutine("StartDestroy", &AIController::StartDestroy);
}

}  // namespace holdout
