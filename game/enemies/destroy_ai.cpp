/*
 * Takes the object out of play in Start, reports its death to the director picked by the mode
 * flag, and leaves the removal to a routine that waits out the delay.
 */
#include "game/enemies/destroy_ai.h"

#include "game/enemies/ai_actions.h"
#include "game/flow/match_director.h"
#include "game/flow/mode_script.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace holdout {

void DestroyAI::Start() {
    World& world = GetWorld();
    world.Destroy(GetComponent<Rigidbody>());
    if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    if (AudioSource* source = GetComponent<AudioSource>()) source->Stop();
    // With no director for the current mode the kill goes uncounted, but the removal below is
    // still started.
    if (MatchDirector* director = FindDirector(world, DirectorKindForFlag(ModeScript::m))) {
        // Remains without an AIActions still count as a kill, worth nothing.
        const AIActions* actions = GetComponent<AIActions>();
        director->AddScores(actions ? actions->scores : 0);
        director->EnemyDie();
    }
    StartRoutine(DestroyGO());
}

Routine DestroyAI::DestroyGO() {
    co_await Seconds{kRemainsSeconds};
    // This destroys the whole object, not just this component.
    GetWorld().Destroy(&GetObject());
}

void DestroyAI::Describe(TypeBuilder<DestroyAI>& t) { t.NamedRoutine("DestroyGO", &DestroyAI::DestroyGO); }

}  // namespace holdout
