#pragma once

// The bot in a world of the game's content, as `holdout sim` sets one up (records in memory,
// a fixed frame rate), for tests that watch what it does.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/bot/bot.h"
#include "app/game_content.h"
#include "game/directors/level_script.h"
#include "game/enemies/ai_controller.h"
#include "game/flow/scene_names.h"
#include "game_content_once.h"
#include "platform/core/world.h"
#include "platform/input/driven_source.h"
#include "platform/input/input.h"

namespace holdout::test {

struct BotArena {
    static constexpr float kStep = 1.0f / 60;

    World world;
    float step = kStep;

    // bot: none for an idle run.
    BotArena(const std::string& scene, std::optional<DrivenSource::Plug> bot, uint64_t seed = 1, float fps = 60)
        : world(seed), step(1 / fps) {
        world.GetLog().SetEcho(false);
        SetUpGameWorld(world, Game(), "");
        if (bot)
            world.Get<Input>().AddSource(
                std::make_unique<DrivenSource>(world, std::make_unique<Bot>(world, seed), *bot));
        EXPECT_TRUE(world.LoadSceneNow(scene));
    }

    void Run(double seconds) {
        for (double t = 0; t < seconds; t += step) world.Frame(step);
    }
    // False when seconds pass first.
    bool RunUntilScene(std::string_view scene, double seconds) {
        for (double t = 0; t < seconds; t += step) {
            world.Frame(step);
            if (world.SceneName() == scene) return true;
        }
        return false;
    }

    // The Survival director sends no wave and drops no crate, so a test places its own.
    void HoldOffWaves() {
        LevelScript* director = world.FindFirst<LevelScript>();
        ASSERT_NE(director, nullptr);
        director->t = director->ta = 1e9f;
    }

    Object& Player() const { return *world.Find(scene_names::kFPSPlayer); }

    // An object of the template at the player's feet plus offset.
    Object& Add(const char* name, Vec3 offset) {
        TemplateRef made = Game().scenes->FindTemplate(name);
        EXPECT_TRUE(made) << name;
        return *world.Instantiate(made, Player().Position() + offset, Quat::Identity());
    }

    // An enemy of the template kind at the player's feet plus offset, turned to face it.
    AIController& AddEnemy(const char* kind, Vec3 offset, int health = 0) {
        TemplateRef enemy = Game().scenes->FindTemplate(kind);
        EXPECT_TRUE(enemy) << kind;
        Object* placed = world.Instantiate(enemy, Player().Position() + offset, Quat::LookRotation(-offset));
        auto* controller = placed->GetComponent<AIController>();
        if (health > 0) controller->aiHealth = health;
        return *controller;
    }
};

}  // namespace holdout::test
