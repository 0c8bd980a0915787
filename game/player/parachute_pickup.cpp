/*
 * Handles landing and pick-up from one trigger callback. The player's first entry passes through
 * both parts in a single call: the subclass's Effect, sound and vanishing look, then Land. Other
 * non-enemy colliders only land the crate, and an enemy's entry changes nothing.
 */
#include "game/player/parachute_pickup.h"

#include "game/flow/scene_names.h"
#include "game/flow/ui_objects.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/view/renderer.h"

namespace holdout {

void ParachutePickup::OnTriggerEnter(Component& otherCollider) {
    const Object& other = otherCollider.GetObject();
    if (other.tag == scene_names::kPlayerTag && !take) {
        Effect();
        if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
        // The object stays for kTakenSeconds after this, so the flag is what keeps a second entry
        // from giving the effect again.
        take = true;
        // The crate's look may be several primitives on its own object; all of it vanishes.
        for (Renderer* look : GetObject().GetComponents<Renderer>()) look->SetEnabled(false);
        SetShown(particle2, true);
        GetWorld().Destroy(&GetObject(), kTakenSeconds);
    }
    // Not tied to take or to an earlier landing, so Land can run more than once; its null checks
    // cover a parachute or body already gone.
    if (other.tag != scene_names::kEnemyTag) Land();
}

void ParachutePickup::Land() {
    SetShown(particle1, true);
    if (Object* parachute = parashut.Get()) GetWorld().Destroy(parachute);
    if (Rigidbody* body = GetComponent<Rigidbody>()) GetWorld().Destroy(body);
}

void ParachutePickup::Describe(TypeBuilder<ParachutePickup>& t) {
    t.Field("parashut", &ParachutePickup::parashut, FieldRole::Configured, "the parachute")
        .Field("particle1", &ParachutePickup::particle1, FieldRole::Configured, "landing effect, hidden")
        .Field("particle2", &ParachutePickup::particle2, FieldRole::Configured, "pick-up effect, hidden")
        .Working("take", &ParachutePickup::take);
}

}  // namespace holdout
