#pragma once

// The player as the FPSPlayer template builds it, standing on a flat floor, with the axes
// under the test's hand.
#include <string_view>

#include "fixtures/player_rig.h"
#include "game/player/fps_controller1.h"
#include "game/player/player_health.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"

namespace holdout::test {

struct BodyRig : PlayerRig {
    CharacterController* mover = nullptr;
    FPSController1* controller = nullptr;
    PlayerHealth* health = nullptr;
    AudioSource* source = nullptr;

    BodyRig() : PlayerRig(5) {
        Object* floor = world.CreateObject("Floor");
        floor->SetLocalPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {400, 1, 400};
        AddPlayer([&](Object& body) {
            body.SetLocalPosition({0, 0.05f, 0});
            mover = body.AddComponent<CharacterController>();
            mover->center = {0, 0.9f, 0};
            mover->radius = 0.4f;
            mover->height = 1.8f;
            controller = body.AddComponent<FPSController1>();
            controller->footstepSound = "footstep";
            health = body.AddComponent<PlayerHealth>();
            health->damageTexture = "damage";
            health->damageSound = "player_damage";
            health->dieSound = "player_death";
            source = body.AddComponent<AudioSource>();
        });
    }

    // Settles onto the floor with the axes at rest.
    void Settle() { Run(0.2); }
    // One-shots of clip that started in the latest frame or call.
    int JustStarted(std::string_view clip) const {
        int started = 0;
        for (const AudioVoice& voice : source->Voices()) {
            started += voice.clip && voice.clip->name == clip && voice.position < kStep / 2 ? 1 : 0;
        }
        return started;
    }
};

}  // namespace holdout::test
