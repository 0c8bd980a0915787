/*
 * Sets one field of each kind on a Probe and checks the JSON that describes it against the form
 * used in content files. The probe is described once while its references are live, then single
 * fields are read again after the object they point at is destroyed or the reference is cleared.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/field_json.h"
#include "test_types.h"

namespace holdout::test {
namespace {

// Supplies only the name, which is all that describing a template reference needs; Build returns
// null, as no test here instantiates it.
class NamedTemplate : public Template {
public:
    explicit NamedTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    Object* Build(World&) const override { return nullptr; }

private:
    std::string name_;
};

TEST(FieldJson, EveryKindReadsAsTheContentFormatWritesIt) {
    World world;
    Object* crate = world.CreateObject("Crate");
    auto* target = crate->AddComponent<Target>();
    auto* probe = world.CreateObject("Gun")->AddComponent<Probe>();
    auto door = std::make_shared<NamedTemplate>("Door");

    probe->flag = true;
    probe->count = -3;
    // As a double, 0.1f is about 0.1000000015, so the exact match with 0.1 below requires floats
    // to be written as their short decimal.
    probe->speed = 0.1f;
    probe->label = "bang";
    probe->offset = {1, 2.5f, -3};
    probe->turn = Quat::Euler(0, 90, 0);
    probe->tint = {1, 0, 0.5f, 0.25f};
    probe->follow = crate;
    probe->target = target;
    probe->spawn = door;
    // The unset reference must keep its place in the list as null.
    probe->waypoints = {crate, ObjectRef()};
    probe->targets = {target};
    probe->spawns = {door, nullptr};
    // Tries both written forms: weight 1 gives the bare name, weight 4 an object with the weight.
    probe->draws = {{door, 1}, {door, 4}};
    probe->counts = {1, 2};
    probe->weights = {0.5f, 0.2f};
    probe->names = {"a"};
    probe->points = {{0, 1, 0}};
    probe->onHit.listeners = {{crate, "Target", "Hit"}};
    probe->_elapsed = 1.5f;

    nlohmann::json described = DescribeComponent(*probe);
    ASSERT_EQ(described["turn"].size(), 3u);
    // The angle has been through a quaternion and back, so it is compared with a tolerance and
    // then taken out of the exact comparison.
    EXPECT_NEAR(described["turn"][1].get<double>(), 90, 1e-3);
    described.erase("turn");
    EXPECT_EQ(described, nlohmann::json::parse(R"({
      "flag": true, "count": -3, "speed": 0.1, "label": "bang", "offset": [1, 2.5, -3],
      "tint": [1, 0, 0.5, 0.25], "follow": "Crate", "target": "Crate", "spawn": "Door",
      "waypoints": ["Crate", null], "targets": ["Crate"], "spawns": ["Door", null],
      "draws": ["Door", {"template": "Door", "weight": 4}], "counts": [1, 2],
      "weights": [0.5, 0.2], "names": ["a"], "points": [[0, 1, 0]],
      "onHit": [{"target": "Crate", "component": "Target", "operation": "Hit"}], "_elapsed": 1.5
    })"));

    // References to what is gone, or was never set, read as null.
    world.Destroy(crate);
    const TypeDescription& type = probe->Type();
    EXPECT_TRUE(FieldToJson(*type.FindField("follow"), *probe).is_null());
    EXPECT_TRUE(FieldToJson(*type.FindField("target"), *probe).is_null());
    // The listener keeps its entry in the list; only its target becomes null.
    EXPECT_EQ(FieldToJson(*type.FindField("onHit"), *probe)[0]["target"], nullptr);
    probe->spawn = nullptr;
    EXPECT_TRUE(FieldToJson(*type.FindField("spawn"), *probe).is_null());
}

}  // namespace
}  // namespace holdout::test
