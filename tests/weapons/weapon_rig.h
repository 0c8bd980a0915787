#pragma once

// A player built by code for the weapons' tests: a camera at eye height looking along +z, the
// holder "PlayerWeapons" under it with its sway and switch motion, a HUD whose references all
// point at objects of their own, a Survival and a Defense director that count headshots, and
// the virtual controls under the test's hand.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "game_world.h"
#include "game/enemies/ai_controller.h"
#include "game/flow/game_menu.h"
#include "game/flow/match_director.h"
#include "game/flow/mode_script.h"
#include "game/weapons/weapon_change.h"
#include "game/weapons/weapon_smouth1.h"
#include "game/weapons/weapon_smouth_change.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/controls.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/text.h"
#include "platform/view/camera.h"

namespace holdout::test {

// Holds whatever the test sets.
class HandSource : public InputSource {
public:
    std::set<std::string, std::less<>> held;
    std::map<std::string, float, std::less<>> axes;
    void Sample(InputFrame& frame) override {
        for (const std::string& b : held) frame.Hold(b);
        for (const auto& [axis, value] : axes) frame.AddAxis(axis, value);
    }
};

// Counts the headshots reported to it.
class CountingDirector : public MatchDirector {
public:
    Kind kind = Kind::Survival;
    int headshots = 0;
    Kind DirectorKind() const override { return kind; }
    void AddScores(int) override {}
    void AddHS() override { ++headshots; }
    void EnemyDie() override {}
    void LevelDone() override {}
};

// Builds an empty object named after the template: impact effects that tests can count.
class MarkerTemplate : public Template {
public:
    explicit MarkerTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    Object* Build(World& world) const override { return world.CreateDormantObject(name_); }

private:
    std::string name_;
};

struct WeaponRig {
    static constexpr float kStep = World::kFixedDeltaTime;  // one physics step per frame
    static constexpr float kEyeHeight = 1.6f;

    GameWorld world{3};
    HandSource& hand = world.Get<Input>().AddSource(std::make_unique<HandSource>());
    Physics& physics = world.Get<Physics>();
    Object* player = nullptr;
    Object* eye = nullptr;
    Camera* camera = nullptr;
    Object* holder = nullptr;
    WeaponSmouth1* sway = nullptr;
    WeaponSmouthChange* motion = nullptr;
    WeaponChange* change = nullptr;
    GameMenu* hud = nullptr;
    CountingDirector* survival = nullptr;
    CountingDirector* defense = nullptr;

    explicit WeaponRig(bool withHud = true, bool withDirectors = true) {
        world.GetLog().SetEcho(false);
        ModeScript::m = 0;
        if (withHud) {
            hud = world.CreateObject("HUD")->AddComponent<GameMenu>();
            for (const FieldDescription& field : hud->Type().fields) {
                Object* shown = world.CreateObject(field.name, &hud->GetObject());
                shown->AddComponent<Text>();
                *static_cast<ObjectRef*>(field.address(*hud)) = shown;
            }
        }
        if (withDirectors) {
            survival = world.CreateObject("Survival")->AddComponent<CountingDirector>();
            defense = world.CreateObject("Defense")->AddComponent<CountingDirector>();
            defense->kind = MatchDirector::Kind::Defense;
        }
        player = world.CreateObject("FPSPlayer");
        player->SetTag("Player");
        change = player->AddComponent<WeaponChange>();
        eye = world.CreateObject("MainCamera", player);
        eye->SetTag("MainCamera");
        eye->localPosition = {0, kEyeHeight, 0};
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 55;
        holder = world.CreateObject("PlayerWeapons", eye);
        sway = holder->AddComponent<WeaponSmouth1>();
        motion = holder->AddComponent<WeaponSmouthChange>();
    }

    // A weapon object under the holder, set up by configure before it wakes; carried when
    // carried is set (the first carried one is held).
    template <class C>
    C* AddWeapon(const std::string& name, const std::function<void(C&)>& configure = {}, bool carried = true) {
        Object* weapon = world.CreateDormantObject(name, holder);
        weapon->AddComponent<AudioSource>();
        C* controller = weapon->AddComponent<C>();
        if (configure) configure(*controller);
        const bool held = carried && change->weaponList.empty();
        if (carried) change->weaponList.push_back(weapon);
        change->AllWeaponList.push_back(weapon);
        weapon->SetActive(held);
        world.Wake(*weapon);
        return controller;
    }

    // A box collider at position, size units, on layer, tagged tag.
    Object* AddBox(const std::string& name, Vec3 position, Vec3 size, const std::string& tag = "Untagged",
                   int layer = 0) {
        Object* box = world.CreateObject(name);
        box->SetTag(tag);
        box->layer = layer;
        box->localPosition = position;
        box->AddComponent<BoxCollider>()->size = size;
        return box;
    }

    // Effects that the weapons leave: "Metal" on surfaces, "Blood" on enemies.
    TemplateRef metal = std::make_shared<MarkerTemplate>("Metal");
    TemplateRef blood = std::make_shared<MarkerTemplate>("Blood");
    int Count(const std::string& name) const {
        int count = 0;
        for (Object* o : world.AllObjects()) count += o->name == name;
        return count;
    }

    // An enemy standing at position, set up by its first frame: a capsule height units high.
    AIController* AddEnemy(Vec3 position, int health = 1000, float height = 1.8f) {
        Object* enemy = world.CreateObject("Enemy");
        enemy->SetTag("Enemy");
        enemy->localPosition = position;
        auto* capsule = enemy->AddComponent<CapsuleCollider>();
        capsule->center = {0, height / 2, 0};
        capsule->height = height;
        auto* controller = enemy->AddComponent<AIController>();
        controller->aiHealth = health;
        Frame();
        return controller;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) world.Frame(kStep);
    }
    // Held for one frame, released in the next.
    void Press(std::string_view button) {
        hand.held.emplace(button);
        Frame();
        hand.held.erase(std::string(button));
        Frame();
    }
    void Press(std::string_view a, std::string_view b) {
        hand.held.emplace(a);
        hand.held.emplace(b);
        Frame();
        hand.held.clear();
        Frame();
    }
    void Axis(std::string_view axis, float value) { hand.axes[std::string(axis)] = value; }

    std::string AmmoText() const { return hud->ammoText->GetComponent<Text>()->text; }
    bool Shown(const ObjectRef& object) const { return object->ActiveSelf(); }
};

}  // namespace holdout::test
