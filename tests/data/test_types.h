/*
 * Component types for the data tests to configure from JSON, and the registry through which
 * content finds them by name. Each type lists its fields and operations in Describe, and the
 * loader and the JSON writer work from that list. Members left out of it, such as hits and awoken,
 * stay out of the JSON and serve the tests as traces of what ran.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace holdout::test {

// What references point at. ArmoredTarget derives from it, so a Ref<Target> accepts both.
class Target : public Component {
public:
    static constexpr const char* kTypeName = "Target";
    // A call such as Range applies to the field named just before it, so the order of the chain
    // matters.
    static void Describe(TypeBuilder<Target>& b) {
        b.Field("health", &Target::health).Range(0, 100, "health").Operation("Hit", &Target::Hit);
    }
    void Awake() override { awoken = true; }
    void Hit() { ++hits; }

    float health = 100;
    int hits = 0;
    bool awoken = false;
};

class ArmoredTarget : public Target {
public:
    static constexpr const char* kTypeName = "ArmoredTarget";
    // Lists only what this type adds, with no health; Hit is inherited but listed again, and
    // content calls it under the name ArmoredTarget.
    static void Describe(TypeBuilder<ArmoredTarget>& b) {
        b.Field("armor", &ArmoredTarget::armor).Range(0, 10, "points").Operation("Hit", &ArmoredTarget::Hit);
    }
    int armor = 0;
};

// Fields that name what the content checks look up: a sound, clips, a scene.
class Cue : public Component {
public:
    static constexpr const char* kTypeName = "Cue";
    static void Describe(TypeBuilder<Cue>& b) {
        // On a list field the mark covers the names in the list.
        b.Field("sound", &Cue::sound).Sound().Field("clips", &Cue::clips).Clip().Field("next", &Cue::next).Scene();
    }
    std::string sound;
    std::vector<std::string> clips;
    std::string next;
};

// One configured field of every kind, and a working one.
class Probe : public Component {
public:
    static constexpr const char* kTypeName = "Probe";
    static void Describe(TypeBuilder<Probe>& b) {
        // AtLeast on counts holds for each entry, so [1, -3, 2] is reported at counts[1]. The
        // working field is described along with the others.
        b.Field("flag", &Probe::flag)
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Range(0, 2.6, "units/s")
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("turn", &Probe::turn)
            .Field("tint", &Probe::tint)
            .Field("follow", &Probe::follow)
            .Field("target", &Probe::target)
            .Field("spawn", &Probe::spawn)
            .Field("waypoints", &Probe::waypoints)
            .Field("targets", &Probe::targets)
            .Field("spawns", &Probe::spawns)
            .Field("draws", &Probe::draws)
            .Field("counts", &Probe::counts)
            .AtLeast(0, "rounds")
            .Field("weights", &Probe::weights)
            .Field("names", &Probe::names)
            .Field("points", &Probe::points)
            .Field("onHit", &Probe::onHit)
            .Working("_elapsed", &Probe::_elapsed)
            .Unit("s");
    }
    // Records whether the reference was resolved by the time the component woke.
    void Awake() override { targetSetBeforeAwake = target.Get() != nullptr; }

    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec3 offset;
    Quat turn;
    Color tint;
    ObjectRef follow;
    Ref<Target> target;
    TemplateRef spawn;
    std::vector<ObjectRef> waypoints;
    std::vector<Ref<Target>> targets;
    std::vector<TemplateRef> spawns;
    std::vector<WeightedTemplate> draws;
    std::vector<int> counts;
    std::vector<float> weights;
    std::vector<std::string> names;
    std::vector<Vec3> points;
    EventList onHit;
    float _elapsed = 0;
    bool targetSetBeforeAwake = false;
};

// A component type not added here is refused by the loader as unknown.
inline TypeRegistry TestTypes() {
    TypeRegistry registry;
    registry.Add<Target>();
    registry.Add<ArmoredTarget>();
    registry.Add<Probe>();
    registry.Add<Cue>();
    return registry;
}

}  // namespace holdout::test
