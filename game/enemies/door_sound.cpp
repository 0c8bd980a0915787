/*
 * Polls doorAnim every frame and plays only when it changes from false to true, so a long opening
 * sounds once.
 */
#include "game/enemies/door_sound.h"

#include "game/enemies/door_animation.h"
#include "platform/audio/audio_source.h"

namespace holdout {

void DoorSound::Update() {
    const DoorAnimation* door = GetComponent<DoorAnimation>();
    bool opening = door && door->doorAnim;
    if (opening && !wasOpening_) {
        if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
    }
    wasOpening_ = opening;
}

}  // namespace holdout
