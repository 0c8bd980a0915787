#pragma once

// The Survival arena as content builds it, a few seconds in: the player with the pistol, the
// first wave out of its doors. Enemies can be stood in front of the player and shot at.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/enemies/ai_controller.h"
#include "game/player/fps_controller1.h"
#include "game/weapons/weapon_controller.h"
#include "game_content_once.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace holdout::test {

// Holds the named virtual buttons for as long as they are in held.
struct HeldButtons : InputSource {
    std::set<std::string> held;
    void Sample(InputFrame& frame) override {
        for (const std::string& button : held) frame.Hold(button);
    }
};

struct ArenaRig {
    static constexpr float kFrame = 1.0f / 60;

    World world{5};
    HeldButtons* buttons = nullptr;

    explicit ArenaRig(const std::string& recordsPath = "", const std::string& scene = "Arena") {
        world.GetLog().SetEcho(false);
        SetUpGameWorld(world, Game(), recordsPath);
        buttons = &world.Get<Input>().AddSource(std::make_unique<HeldButtons>());
        EXPECT_TRUE(world.LoadSceneNow(scene)) << scene;
    }
    void Run(double seconds) {
        for (long n = std::lround(seconds / kFrame); n > 0; --n) world.Frame(kFrame);
    }
    Object* Player() const { return world.FindWithTag("Player"); }
    WeaponController* Pistol() const { return world.FindFirst<WeaponController>(); }
    // A live enemy stood still distance ahead of the player (and side units to its right),
    // facing it; null before the first wave is out.
    AIController* EnemyAhead(float distance, float side = 0) const {
        for (Object* o : world.FindAllWithTag("Enemy")) {
            auto* enemy = o->GetComponent<AIController>();
            if (!enemy || !enemy->setAI || enemy->startDestroy) continue;
            if (NavMeshAgent* agent = enemy->agent.Get()) agent->SetEnabled(false);
            const Object* player = Player();
            Vec3 forward = player->Forward(), right = player->Right();
            forward.y = right.y = 0;
            const Vec3 at = player->Position() + Normalized(forward) * distance + Normalized(right) * side;
            o->SetPosition({at.x, 0, at.z});
            return enemy;
        }
        return nullptr;
    }
    // The view's pitch, degrees; positive looks down.
    void Pitch(float degrees) { Player()->GetComponent<FPSController1>()->cameraRotateX = degrees; }
    // One pistol shot along the view, once the view has taken its pitch.
    void Shoot() {
        Run(0.1);
        WeaponController* gun = Pistol();
        gun->_fireSpeed = gun->fireSpeed;
        gun->Fire();
    }
    void Click(const std::string& name) {
        Button* button = FindButton(world, name);
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(button->Click()) << name;
    }
};

}  // namespace holdout::test
