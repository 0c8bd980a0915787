#pragma once

// The level arena built by code for the level director's tests: levels made of named enemy
// and crate templates, spawn points each under a door of its own, supply points, a HUD, the
// level panel and a player template. The arena scene is built anew on every load, as the
// game's own is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arena.h"
#include "game/directors/level_class.h"
#include "game/directors/level_script1.h"
#include "game/player/player_health.h"
#include "game_world.h"
#include "platform/services/game_service_client.h"

namespace holdout::test {

struct LevelContents {
    float respawnTime = 5;
    std::vector<std::string> enemies;  // template names, tagged "Enemy"
    std::vector<std::string> crates;   // template names, tagged "Crate"
};

class LevelTemplate : public Template {
public:
    LevelTemplate(std::string name, LevelContents contents) : name_(std::move(name)), contents_(std::move(contents)) {}
    const std::string& Name() const override { return name_; }
    Object* Build(World& world) const override {
        Object* o = world.CreateDormantObject(name_);
        auto* level = static_cast<LevelClass*>(AddDormantComponent<LevelClass>(*o));
        level->respawnTime = contents_.respawnTime;
        for (const std::string& enemy : contents_.enemies) level->enemyList.push_back(Enemy(enemy));
        for (const std::string& crate : contents_.crates)
            level->ammoList.push_back(std::make_shared<NamedTemplate>(crate, "Crate"));
        return o;
    }

private:
    std::string name_;
    LevelContents contents_;
};

// The player as the level director needs it: tagged "Player", with its health.
class PlayerTemplate : public Template {
public:
    const std::string& Name() const override { return name_; }
    Object* Build(World& world) const override {
        Object* o = world.CreateDormantObject(name_);
        o->SetTag("Player");
        AddDormantComponent<PlayerHealth>(*o);
        return o;
    }

private:
    std::string name_ = "PlayerFromTemplate";
};

struct LevelArena {
    static constexpr float kFrame = 1.0f / 60;
    static constexpr Vec3 kStart{5, 0, 5};

    GameWorld world{7};
    CodeScenes scenes;
    std::vector<TemplateRef> levels;
    // Applied to every new director before it wakes.
    std::function<void(LevelScript1&)> configure = [](LevelScript1&) {};
    std::vector<Vec3> doorPoints;    // spawn points, in list order
    std::vector<Vec3> supplyPoints;  // supply points, in list order

    explicit LevelArena(const std::vector<LevelContents>& contents) {
        world.GetLog().SetEcho(false);
        for (size_t i = 0; i < contents.size(); ++i) {
            levels.push_back(std::make_shared<LevelTemplate>("Level" + std::to_string(i + 1), contents[i]));
        }
        scenes.Add("StartScene", [](World&) {});
        scenes.Add("ModeScene", [](World&) {});
        scenes.Add("ArenaLevels", [this](World& w) { Build(w); });
        world.SetSceneSource(&scenes);
        for (int i = 0; i < 4; ++i) doorPoints.push_back({10.0f * i, 0, 1});
        supplyPoints = {{0, 15, 40}, {20, 15, 40}};
    }

    RecordStore& Records() { return world.Get<RecordStore>(); }
    GameServiceClient& Service() { return world.Get<GameServiceClient>(); }
    LevelScript1* Director() const { return world.FindFirst<LevelScript1>(); }
    Object* Player() const { return world.Find("FPSPlayer"); }
    std::string Label(const std::string& name) const {
        Object* o = world.Find(name);
        return o ? o->GetComponent<Text>()->text : "(no " + name + ")";
    }

    void Enter() { world.LoadSceneNow("ArenaLevels"); }
    void Run(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) world.Frame(kFrame);
    }
    // n kills of 10 points each, as enemies report them.
    void Kill(int n) {
        for (int i = 0; i < n; ++i) {
            Director()->AddScores(10);
            Director()->EnemyDie();
        }
    }

private:
    void Build(World& w) {
        Object* hud = w.CreateDormantObject("HUD");
        auto* menu = static_cast<GameMenu*>(AddDormantComponent<GameMenu>(*hud));
        menu->scoresText = LabelObject(w, "ScoresText", hud);
        std::vector<ObjectRef> spawns, supplies;
        for (size_t i = 0; i < doorPoints.size(); ++i) {
            Object* door = w.CreateDormantObject("Door" + std::to_string(i));
            door->SetLocalPosition(doorPoints[i] - Vec3{0, 0, 1});
            auto* animation = static_cast<DoorAnimation*>(AddDormantComponent<DoorAnimation>(*door));
            animation->doorTransform = w.CreateDormantObject("Part", door);
            Object* point = w.CreateDormantObject("Spawn", door);
            point->SetLocalPosition({0, 0, 1});
            spawns.push_back(point);
        }
        for (Vec3 position : supplyPoints) {
            Object* point = w.CreateDormantObject("Supply");
            point->SetLocalPosition(position);
            supplies.push_back(point);
        }
        Object* start = w.CreateDormantObject("PlayerStart");
        start->SetLocalPosition(kStart);
        Object* panel = w.CreateDormantObject("LevelPanel");
        panel->SetActive(false);
        Object* panelText = LabelObject(w, "LevelPanelText", panel);

        // Last, as in the game's scene: the HUD is awake when the director is enabled.
        auto* director = static_cast<LevelScript1*>(
            AddDormantComponent<LevelScript1>(*w.CreateDormantObject("Director")));
        director->playerStartPoint = start;
        director->FPSPlayerTemplate = std::make_shared<PlayerTemplate>();
        director->levelTemplate = levels;
        director->spawnPoints = spawns;
        director->ammoSpawnPoints = supplies;
        director->levelPanel = panel;
        director->levelPanelText = panelText;
        configure(*director);
    }
    static Object* LabelObject(World& w, const std::string& name, Object* parent) {
        Object* o = w.CreateDormantObject(name, parent);
        AddDormantComponent<Text>(*o);
        return o;
    }
};

}  // namespace holdout::test
