#pragma once

// A player built by code for the weapons' tests: a camera at eye height looking along +z, the
// holder "PlayerWeapons" under it with its sway and switch motion, a HUD whose references all
// point at objects of their own, a Survival and a Defense director that count headshots, and
// the virtual controls under the test's hand.
#include <functional>
#include <string>

#include "fixtures/fake_director.h"
#include "fixtures/player_rig.h"
#include "game/enemies/ai_controller.h"
#include "game/flow/controls.h"
#include "game/flow/game_menu.h"
#include "game/flow/match_director.h"
#include "game/flow/mode_script.h"
#include "game/weapons/weapon_change.h"
#include "game/weapons/weapon_smouth1.h"
#include "game/weapons/weapon_smouth_change.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/text.h"
#include "platform/view/camera.h"

namespace holdout::test {

// Builds an empty object named after the template: impact effects that tests can count.
class MarkerTemplate : public Template {
public:
    explicit MarkerTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    Object* Build(World& world) const override { return world.CreateDormantObject(name_); }

private:
    std::string name_;
};

struct WeaponRig : PlayerRig {
    Physics& physics = world.Get<Physics>();
    Object* holder = nullptr;
    WeaponSmouth1* sway = nullptr;
    WeaponSmouthChange* motion = nullptr;
    WeaponChange* change = nullptr;
    GameMenu* hud = nullptr;
    FakeDirector* survival = nullptr;
    FakeDirector* defense = nullptr;

    explicit WeaponRig(bool withHud = true, bool withDirectors = true) : PlayerRig(3) {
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
            survival = AddFakeDirector(world, MatchDirector::Kind::Survival, "Survival");
            defense = AddFakeDirector(world, MatchDirector::Kind::Defense, "Defense");
        }
        AddPlayer([&](Object& body) { change = body.AddComponent<WeaponChange>(); });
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
        box->SetLocalPosition(position);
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
        enemy->SetLocalPosition(position);
        auto* capsule = enemy->AddComponent<CapsuleCollider>();
        capsule->center = {0, height / 2, 0};
        capsule->height = height;
        auto* controller = enemy->AddComponent<AIController>();
        controller->aiHealth = health;
        Frame();
        return controller;
    }

    // Held for one frame, released in the next.
    void Press(std::string_view button) {
        input.held.emplace(button);
        Frame();
        input.held.erase(std::string(button));
        Frame();
    }
    void Press(std::string_view a, std::string_view b) {
        input.held.emplace(a);
        input.held.emplace(b);
        Frame();
        input.held.clear();
        Frame();
    }
    void Axis(std::string_view axis, float value) { input.Set(axis, value); }

    std::string AmmoText() const { return hud->ammoText->GetComponent<Text>()->text; }
    bool Shown(const ObjectRef& object) const { return object->ActiveSelf(); }
};

}  // namespace holdout::test
