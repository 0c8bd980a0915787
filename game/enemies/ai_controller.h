#pragma once

#include "game/enemies/ai_controller_base.h"
#include "game/enemies/ai_sounds.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/view/renderer.h"

namespace holdout {

// A melee enemy: picks its target once at set-up (the gate in a Defense arena that has one,
// else the player), chases it on the navigation mesh, starts its attack animation when its
// attack point comes within reach and strikes with "ApplyDamage" at the animation's "AAttack"
// event. Weapons hurt it through GetDamage. At no health it awards its score and a kill to the
// mode's director, plays its death and goes once no camera sees its body.
class AIController : public AICControllerBase {
public:
    static constexpr const char* kTypeName = "AIController";

    int aiDamage = 25;             // sent with "ApplyDamage" per strike, 1-100
    int aiHealth = 100;            // health, 10-3000; dies at 0 or below
    Ref<Renderer> aiRenderer;      // the body's renderer, found when the body is stripped
    int aiScores = 25;             // points awarded on death
    Ref<AISounds> aiSounds;        // on this object
    float aiSpeed = 2.5f;          // units per second, 0.5-10
    ObjectRef aiTarget;            // receives "ApplyDamage"
    ObjectRef aiTransform;         // this object
    Ref<Animator> anim;            // on this object or its first descendant with one
    bool attacking = false;        // between an attack's start and its strike
    ObjectRef attackObject;        // the attack point, 1 up and 1.5 forward
    float attackRange = 2;         // units, 0.1-3: reach of the attack point
    bool canAttack = false;        // this frame's measurement: the attack point reaches
    float detectRange = 20;        // units, 5-150; read by nothing
    float distance = 0;            // units, enemy to target, last measured
    float distanceToObstacle = 0;  // units, attack point to the target's bounding box, last measured
    float preAttackRange = 5;      // units, 1-10: within it the attack point is measured and aimed
    Ref<Rigidbody> rb;
    bool setAI = false;             // set-up done
    int setAnimation = 0;           // last value asked for "a"; -1 forces the next write
    float setSpeed = 0;             // last speed given to the agent
    bool startDestroy = false;      // dying
    float stopDistance = 0.5f;      // units: the attack point this close stands still
    Ref<Collider> targetCollider;   // the first collider on the target
    ObjectRef targetTransform;      // the target whose position is chased
    bool firstStart = true;         // set-up still to do
    bool despawned = false;         // too far away to re-path
    float despawnDistance = 10000;  // units
    Ref<NavMeshAgent> agent;        // added to this object at set-up

    static constexpr float kCapsuleRadius = 0.75f;
    static constexpr float kRepathSeconds = 0.1f;
    static constexpr float kDespawnedRepathSeconds = 1;
    static constexpr float kDyingSeconds = 2.5f;
    static constexpr float kVisibleRecheckSeconds = 1;
    static constexpr float kSpeedTolerance = 0.1f;
    static constexpr float kReachSlack = 0.2f;

    void SetTarget(Object* a) override;
    void AAttack() override;
    void ADamage() override;
    // A weapon's hit, headshot multiplier applied.
    void GetDamage(int damage);
    void SetSpeed(float f);
    void SetAnimation(int f);
    void AiMove();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<AIController>& t);

private:
    void Awake1();
    void SetAI();
    void AIFallow();
    void AIAttack();
    void RaiseKitGunClips();
    Routine StartDestroy();
    void DestroyAI();
    // The point of the target's bounding box nearest to p.
    Vec3 TargetPointNearest(Vec3 p) const;
};

}  // namespace holdout
