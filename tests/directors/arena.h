#pragma once

// A small arena built by code for the directors' tests: enemy templates that say which list
// they came from, spawn points each under a door of its own, a HUD, a results scene.
#include <memory>
#include <string>
#include <vector>

#include "flow/code_scenes.h"
#include "game/enemies/door_animation.h"
#include "game/flow/game_menu.h"
#include "game_world.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"
#include "platform/ui/text.h"

namespace holdout::test {

// Builds one object named after the template, with the given tag.
class NamedTemplate : public Template {
public:
    NamedTemplate(std::string name, std::string tag) : name_(std::move(name)), tag_(std::move(tag)) {}
    const std::string& Name() const override { return name_; }
    Object* Build(World& world) const override {
        Object* o = world.CreateDormantObject(name_);
        o->SetTag(tag_);
        return o;
    }

private:
    std::string name_;
    std::string tag_;
};

inline TemplateRef Enemy(const std::string& name) { return std::make_shared<NamedTemplate>(name, "Enemy"); }

// One enemy as placed: which spawn point (by position) and which template.
struct Placement {
    int point;
    std::string type;  // the template name: "E1", "E2" or "E3"
    bool operator==(const Placement&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << "{" << p.point << ", " << p.type << "}";
}

struct Arena {
    GameWorld world{11};
    CodeScenes scenes;
    std::vector<ObjectRef> points;
    std::vector<DoorAnimation*> doors;
    GameMenu* menu = nullptr;

    explicit Arena(int pointCount = 4) {
        world.GetLog().SetEcho(false);
        scenes.Add("ResultsScene", [](World&) {});
        world.SetSceneSource(&scenes);
        for (int i = 0; i < pointCount; ++i) {
            Object* door = world.CreateObject("Door" + std::to_string(i));
            door->SetLocalPosition({10.0f * i, 0, 0});
            auto* animation = door->AddComponent<DoorAnimation>();
            animation->doorTransform = world.CreateObject("Part", door);
            doors.push_back(animation);
            Object* point = world.CreateObject("Spawn", door);
            point->SetLocalPosition({0, 0, 1});
            points.push_back(point);
        }
        Object* hud = world.CreateObject("HUD");
        menu = hud->AddComponent<GameMenu>();
        menu->scoresText = Label(hud, "ScoresText");
        menu->bestScoresText = Label(hud, "BestScoresText");
        menu->loadingPanel = world.CreateObject("LoadingPanel", hud);
        menu->loadingPanel->SetActive(false);
    }

    Object* Label(Object* parent, const std::string& name) {
        Object* o = world.CreateObject(name, parent);
        o->AddComponent<Text>();
        return o;
    }
    std::string LabelText(const ObjectRef& label) { return label->GetComponent<Text>()->text; }
    RecordStore& Records() { return world.Get<RecordStore>(); }

    // A director of type D with one template per enemy list and this arena's points.
    template <class D>
    D* AddDirector() {
        D* director = world.CreateObject("Director")->AddComponent<D>();
        director->ai1 = {Enemy("E1")};
        director->ai2 = {Enemy("E2")};
        director->ai3 = {Enemy("E3")};
        director->spawnPoints = points;
        return director;
    }

    // The enemies in creation order, each at the point it stands on (-1 elsewhere).
    std::vector<Placement> Placements() const {
        std::vector<Placement> placed;
        for (Object* o : world.AllObjects()) {
            if (o->tag != "Enemy") continue;
            int at = -1;
            for (size_t i = 0; i < points.size(); ++i) {
                if (points[i] && Distance(points[i]->Position(), o->Position()) < 1e-4f) at = static_cast<int>(i);
            }
            placed.push_back({at, o->name});
        }
        return placed;
    }
    void ClearEnemies() {
        for (Object* o : world.FindAllWithTag("Enemy")) world.Destroy(o);
    }
    int OpenedDoors() const {
        int opened = 0;
        for (DoorAnimation* door : doors) opened += door->doorAnim ? 1 : 0;
        return opened;
    }
};

}  // namespace holdout::test
