/*
 * Builds each scene in a World of its own and collects a line for every fault found. SceneCheck
 * does the work for one scene: Warnings reads the log left by loading, and Components visits every
 * component, runs its type's sceneCheck and, where there is a Navigation system, tests the points
 * its fields name. The destinations are found before the points, because each point is tested by a
 * walk to or from them. SceneProblems uses all of this, while StartUpSceneProblems builds only
 * scenes with a sceneCheck and leaves the log unread.
 */
#include "app/checks/scene_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "app/game_content.h"
#include "game/flow/attack_target.h"
#include "game/flow/mode_script.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/data/json_file.h"
#include "platform/nav/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/systems/engine_systems.h"

namespace holdout {

namespace {

// How far a point may stand from the mesh, across and up or down, before an enemy placed
// there is moved or left standing (units); how far short of its end a walk may stop; and how
// near a walk must come to the gate's collider, which enemies strike from outside (the
// enemies' least attack range).
constexpr float kStandTolerance = 1;
constexpr float kReachTolerance = 1;
constexpr float kStrikeReach = 2;
// Supply points stand in the air: their crates land on the first thing below, this far down.
constexpr float kGroundSearch = 100;

// Rounds to a tenth and writes the shortest form: 3.14159 gives "3.1" and 2.0 gives "2".
std::string Number(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, std::round(value * 10) / 10);
    return std::string(text, result.ptr);
}

std::string At(Vec3 p) { return "(" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")"; }

// Climbs to the root first, so the names read from the outermost parent down, as in
// "Arena/Points/A".
std::string ObjectPath(const Object& object) {
    return object.Parent() ? ObjectPath(*object.Parent()) + "/" + object.name : object.name;
}

// What a walk must reach from a point, as it stands on the mesh; a target with a collider is
// reached within striking distance of it.
struct Destination {
    std::string name;  // "the player's start"
    Vec3 onMesh;
    // Set only for a gate that has a collider; when null, the walk is measured to onMesh itself.
    const Collider* body = nullptr;
};

// One built scene and the lines found in it.
class SceneCheck {
public:
    // The world and the problems are held by reference and must outlive the check; the callers
    // pass one list for all scenes, so the lines gather in scene order.
    SceneCheck(World& world, std::string file, std::vector<std::string>& problems)
        : world_(world), file_(std::move(file)), problems_(problems) {}

    // fromLine is the count of log lines before the scene was loaded, so what setting up the world
    // logged is not blamed on the scene.
    void Warnings(size_t fromLine) {
        const auto& lines = world_.GetLog().Lines();
        for (size_t i = fromLine; i < lines.size(); ++i) {
            if (lines[i].level == LogLevel::Info) continue;
            Report("scene", "'" + Printable(lines[i].text) + "' while it wakes; mend what the line names");
        }
    }

    // With a navigation system, the spawn and supply points too.
    void Components() {
        // When this is null, the destinations and points are passed over, but the sceneCheck
        // functions below still run.
        nav_ = world_.Find<Navigation>();
        if (nav_) FindDestinations();
        for (Object* object : world_.AllObjects()) {
            for (const auto& component : object->Components()) {
                const std::string where = ObjectPath(*object) + "." + component->Type().name;
                for (const FieldDescription& field : component->Type().fields) {
                    if (nav_ && (field.use == FieldUse::SpawnPoints || field.use == FieldUse::SupplyPoints)) {
                        Points(where + "." + field.name, field, *component);
                    }
                }
                if (component->Type().sceneCheck) {
                    for (const std::string& line : component->Type().sceneCheck(*component)) Report(where, line);
                }
            }
        }
    }

private:
    void Report(const std::string& where, const std::string& what) {
        problems_.push_back(file_ + ": " + where + ": " + what);
    }

    // The player's start and the gate, each where it stands on the mesh.
    void FindDestinations() {
        // Without a mesh no destination can be placed; Point reports the lack at each point
        // instead.
        if (!nav_->HasMesh()) return;
        const std::pair<AttackTarget::Kind, const char*> kinds[] = {{AttackTarget::Kind::Player, "the player's start"},
                                                                    {AttackTarget::Kind::Gate, "the gate"}};
        for (const auto& [kind, name] : kinds) {
            AttackTarget* target = FindAttackTarget(world_, kind);
            if (!target) continue;
            const Object& object = target->GetObject();
            // A path from a position to itself serves as a lookup: its first point is where the
            // position lands on the mesh, and an empty path means it lands nowhere.
            std::vector<Vec3> here = nav_->FindPath(object.Position(), object.Position());
            if (here.empty()) {
                Report(ObjectPath(object), std::string(name) + " at " + At(object.Position()) +
                                               " is off the navigation mesh; move it onto walkable ground");
                // Reported once here and left out of the destinations, so the points are not each
                // blamed for a target that no walk could reach.
                continue;
            }
            destinations_.push_back(
                {name, here.front(), kind == AttackTarget::Kind::Gate ? object.GetComponent<Collider>() : nullptr});
        }
    }

    void Points(const std::string& where, const FieldDescription& field, Component& component) {
        // The address is untyped, so the field's kind must decide the cast. A field of any other
        // kind leaves the list empty and is not checked.
        const void* storage = field.address(component);
        std::vector<ObjectRef> points;
        if (field.kind == FieldKind::ObjectList) points = *static_cast<const std::vector<ObjectRef>*>(storage);
        if (field.kind == FieldKind::Object) points.push_back(*static_cast<const ObjectRef*>(storage));
        for (size_t i = 0; i < points.size(); ++i) {
            // Empty slots are skipped but still counted, so the index reported is the one in the
            // scene file's list: with slot 1 empty, the third entry is still "[2]".
            if (!points[i]) continue;
            const std::string entry = field.kind == FieldKind::ObjectList ? where + "[" + std::to_string(i) + "]"
                                                                          : where;
            Point(entry, *points[i].Get(), field.use == FieldUse::SupplyPoints);
        }
    }

    // Tests one point in stages and returns at the first that fails, since each later stage needs
    // the place found by the one before: ground for a supply point, then a spot on the mesh, then
    // the walks.
    void Point(const std::string& where, const Object& point, bool supply) {
        const std::string name = "'" + Printable(ObjectPath(point)) + "' at " + At(point.Position());
        if (!nav_->HasMesh()) {
            Report(where, name + ": the scene has no navigation mesh; add a NavMeshSettings component");
            return;
        }
        Vec3 stand = point.Position();
        if (supply) {
            std::optional<RayHit> ground = world_.Get<Physics>().Raycast(stand, {0, -1, 0}, kGroundSearch);
            if (!ground) {
                Report(where, name + " has no ground within " + Number(kGroundSearch) +
                                  " units below; place it over the arena");
                return;
            }
            // From here on a supply point is judged by where its crate lands, not by where it
            // hangs.
            stand = ground->point;
        }
        std::vector<Vec3> here = nav_->FindPath(stand, stand);
        if (here.empty()) {
            Report(where, name + " is off the navigation mesh: nothing walkable near " + At(stand) +
                              "; place it on open ground");
            return;
        }
        // The mesh may answer with a spot some way off, so the shift is measured. A shift of 3 in
        // x and 4 in z is 5 units across, over the tolerance of 1.
        const Vec3 offset = here.front() - stand;
        const float across = std::hypot(offset.x, offset.z);
        if (across > kStandTolerance) {
            Report(where, name + " stands " + Number(across) + " units from walkable ground, inside a wall or " +
                              "obstacle; move it into the open");
            return;
        }
        // The offset is mesh minus point, so a negative y means the point is too high: a stand at
        // height 3 over mesh at 0.5 gives -2.5, reported as 2.5 units above.
        if (std::abs(offset.y) > kStandTolerance) {
            Report(where, name + " stands " + Number(std::abs(offset.y)) + " units " +
                              (offset.y < 0 ? "above" : "below") +
                              " the ground it would walk on; place it on the ground");
            return;
        }
        for (const Destination& destination : destinations_) {
            // Crates are walked to from the player; enemies walk from their points.
            std::vector<Vec3> walk = supply ? nav_->FindPath(destination.onMesh, here.front())
                                            : nav_->FindPath(here.front(), destination.onMesh);
            const Vec3 goal = supply ? here.front() : destination.onMesh;
            // An empty walk counts as never having left its start, so the whole distance to the
            // goal is reported as missing.
            const Vec3 end = walk.empty() ? (supply ? destination.onMesh : here.front()) : walk.back();
            const bool strikes = !supply && destination.body;
            // A walk that ends 1.8 units from the gate's collider bounds passes, the limit there
            // being 2; the same gap to the player's start fails, the limit being 1. A gap equal to
            // the limit passes.
            const float shortBy = strikes ? Distance(end, destination.body->ClosestPointOnBounds(end))
                                          : Distance(end, goal);
            if (shortBy > (strikes ? kStrikeReach : kReachTolerance)) {
                Report(where, name + (supply ? " cannot be reached from " : " has no way to ") + destination.name +
                                  ": the walk ends " + Number(shortBy) + " units short; open a way or move the point");
            }
        }
    }

    World& world_;
    Navigation* nav_ = nullptr;
    std::string file_;
    std::vector<std::string>& problems_;
    std::vector<Destination> destinations_;
};

}  // namespace

std::vector<std::string> SceneProblems(GameContent& content, const std::string& contentDir, bool withWarnings) {
    std::vector<std::string> problems;
    const data::ContentFiles files(contentDir);
    for (const std::string& scene : content.scenes->SceneNames()) {
        // A new world for each scene keeps objects and log lines of one scene out of the next
        // one's results.
        World world;
        world.GetLog().SetEcho(false);
        SetUpGameWorld(world, content, "");
        // Counted after the set-up and before the load, so that Warnings starts at the scene's own
        // first line.
        const size_t before = world.GetLog().Lines().size();
        SceneCheck check(world, files.Display("scenes/" + scene + ".json"), problems);
        if (!world.LoadSceneNow(scene)) continue;
        if (withWarnings) check.Warnings(before);
        check.Components();
    }
    return problems;
}

std::vector<std::string> StartUpSceneProblems(GameContent& content, const std::string& contentDir) {
    std::vector<std::string> problems;
    const data::ContentFiles files(contentDir);
    const int modeFlag = ModeScript::m;  // the arenas set it as they wake
    for (const std::string& scene : content.scenes->SceneNames()) {
        // The types are asked for before any world is made, so a scene with nothing to check costs
        // no build.
        const std::vector<const TypeDescription*> types = content.scenes->SceneTypes(scene);
        if (std::none_of(types.begin(), types.end(), [](const TypeDescription* t) { return bool(t->sceneCheck); })) {
            continue;
        }
        World world;
        world.GetLog().SetEcho(false);
        AddEngineSystems(world, "", false);
        AttachContent(world, content);
        SceneCheck check(world, files.Display("scenes/" + scene + ".json"), problems);
        if (world.LoadSceneNow(scene)) check.Components();
    }
    // Put back only after the last scene, since each load above may set it again.
    ModeScript::m = modeFlag;
    return problems;
}

}  // namespace holdout
