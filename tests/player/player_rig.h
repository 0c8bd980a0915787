#pragma once

// The player as the FPSPlayer template builds it, standing on a flat floor, with the axes
// under the test's hand.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/player/fps_controller1.h"
#include "game/player/player_health.h"
#include "game_world.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/view/camera.h"

namespace holdout::test {

// Axes held at whatever the test last set, every frame.
class HeldAxes : public InputSource {
public:
    void Set(std::string_view axis, float value) { values_[std::string(axis)] = value; }
    void Sample(InputFrame& frame) override {
        for (const auto& [axis, value] : values_) frame.AddAxis(axis, value);
    }

private:
    std::map<std::string, float> values_;
};

struct PlayerRig {
    static constexpr float kStep = World::kFixedDeltaTime;  // one physics step a frame
    static constexpr float kEyeHeight = 1.6f;

    GameWorld world{5};
    HeldAxes* axes = nullptr;
    Object* player = nullptr;
    Object* view = nullptr;
    CharacterController* mover = nullptr;
    FPSController1* controller = nullptr;
    PlayerHealth* health = nullptr;
    AudioSource* source = nullptr;

    PlayerRig() {
        world.GetLog().SetEcho(false);
        axes = &world.Get<Input>().AddSource(std::make_unique<HeldAxes>());
        Object* floor = world.CreateObject("Floor");
        floor->localPosition = {0, -0.5f, 0};
        floor->AddComponent<BoxCollider>()->size = {400, 1, 400};
        player = world.CreateObject("FPSPlayer");
        player->SetTag("Player");
        player->localPosition = {0, 0.05f, 0};
        mover = player->AddComponent<CharacterController>();
        mover->center = {0, 0.9f, 0};
        mover->radius = 0.4f;
        mover->height = 1.8f;
        controller = player->AddComponent<FPSController1>();
        controller->footstepSound = "footstep";
        health = player->AddComponent<PlayerHealth>();
        health->damageTexture = "damage";
        health->damageSound = "player_damage";
        health->dieSound = "player_death";
        source = player->AddComponent<AudioSource>();
        view = world.CreateObject("MainCamera", player);
        view->SetTag("MainCamera");
        view->localPosition = {0, kEyeHeight, 0};
        view->AddComponent<Camera>();
    }

    void Run(double seconds) {
        for (long n = std::lround(seconds / kStep); n > 0; --n) world.Frame(kStep);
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
