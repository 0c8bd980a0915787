/*
 * Gathers the final state of a world into one JSON object for tools and tests to read. RunSummary
 * takes the two times from its caller and the rest from the world, with one helper for each part
 * that needs a walk over objects, components or log lines. The helpers only read the world, so
 * their order does not matter.
 */
#include "app/report/summary.h"

#include <algorithm>
#include <map>

#include "app/report/records_json.h"
#include "platform/core/world.h"
#include "platform/data/field_json.h"
#include "platform/store/record_store.h"
#include "platform/ui/text.h"

namespace holdout {

namespace {

// Keyed by object name, so of several texts on objects with the same name the last one found is
// kept.
nlohmann::json Labels(World& world) {
    nlohmann::json labels = nlohmann::json::object();
    for (Text* text : world.FindAll<Text>()) labels[text->GetObject().name] = text->text;
    return labels;
}

nlohmann::json Counts(World& world) {
    std::map<std::string, int> perTag;
    int all = 0;
    for (Object* o : world.AllObjects()) {
        ++perTag[o->tag];
        ++all;
    }
    nlohmann::json counts(perTag);
    // Written after the tags, so the total takes this key even if some object is tagged "all".
    counts["all"] = all;
    return counts;
}

nlohmann::json Inspect(World& world, const std::vector<std::string>& types) {
    nlohmann::json inspect = nlohmann::json::object();
    for (const std::string& type : types) {
        // The null stays when no active and enabled component of the type is found, so each
        // requested type has a key either way.
        inspect[type] = nullptr;
        for (Object* o : world.AllObjects()) {
            for (const auto& c : o->Components()) {
                if (c->IsActiveAndEnabled() && c->Type().name == type) {
                    inspect[type] = DescribeComponent(*c);
                    break;
                }
            }
            // The inner break leaves just this object's components; this one ends the walk, so the
            // first match in world order is the one described.
            if (!inspect[type].is_null()) break;
        }
    }
    return inspect;
}

nlohmann::json ObjectsWithTags(World& world, const std::vector<std::string>& tags) {
    // A "*" anywhere in the list selects all objects, whatever else is named.
    const bool everyTag = std::find(tags.begin(), tags.end(), "*") != tags.end();
    nlohmann::json objects = nlohmann::json::array();
    for (Object* o : world.AllObjects()) {
        if (!everyTag && std::find(tags.begin(), tags.end(), o->tag) == tags.end()) continue;
        Vec3 p = o->Position();
        objects.push_back(
            {{"name", o->name}, {"tag", o->tag}, {"position", {p.x, p.y, p.z}}, {"active", o->ActiveInHierarchy()}});
    }
    return objects;
}

nlohmann::json LogLines(World& world) {
    nlohmann::json lines = nlohmann::json::array();
    for (const LogLine& line : world.GetLog().Lines()) {
        // Info lines appear bare, while other levels carry their name in front, so a warning can
        // be told from plain output.
        lines.push_back(line.level == LogLevel::Info ? line.text
                                                     : std::string(LevelName(line.level)) + ": " + line.text);
    }
    return lines;
}

}  // namespace

nlohmann::json RunSummary(World& world, double time, double wallMilliseconds,
                          const std::vector<std::string>& inspectTypes, const std::vector<std::string>& objectTags) {
    nlohmann::json summary;
    summary["scene"] = world.SceneName();
    summary["frames"] = world.FrameCount();
    summary["time"] = time;
    summary["wall_ms"] = wallMilliseconds;
    summary["records"] = RecordsJson(world.Get<RecordStore>());
    summary["labels"] = Labels(world);
    summary["counts"] = Counts(world);
    summary["inspect"] = Inspect(world, inspectTypes);
    // Left out altogether when no tags were asked for, unlike inspect, which is then an empty
    // object.
    if (!objectTags.empty()) summary["objects"] = ObjectsWithTags(world, objectTags);
    summary["log_lines"] = LogLines(world);
    return summary;
}

}  // namespace holdout
