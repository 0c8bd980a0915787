#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace holdout {

// An enemy's voice: loops moveSound on its object's audio source from the first frame on and
// layers the one-shots over it. A clip that is not set plays nothing.
class AISounds : public Component {
public:
    static constexpr const char* kTypeName = "AISounds";

    std::string moveSound;    // clip name, looped while the enemy exists
    std::string damageSound;  // clip name, one-shot
    std::string dieSound;     // clip name, one-shot
    std::string attackSound;  // clip name, one-shot
    Ref<AudioSource> a;       // the audio source on this object, taken before the first frame

    void Start() override;
    void AttackSound();
    void DieSound();
    void DamageSound();
    void MoveSound();

    static void Describe(TypeBuilder<AISounds>& t);

private:
    void PlayOnce(const std::string& clip);
};

}  // namespace holdout
