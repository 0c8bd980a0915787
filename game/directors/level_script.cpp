/*
 * Gives the shared wave director its Survival constants and adds the supply drops. An attempt goes
 * either to a listed point or to a random spot in an area, where rays cast straight down test the
 * ground first. RayHitsTerrain leaves its strike in hit, and callers read hit right after a false
 * result to tell empty space from another object, so no other ray may come in between. CheckScene
 * casts the same rays over a grid and returns the problems as text.
 */
#include "game/directors/level_script.h"

#include <charconv>
#include <string>

#include "game/flow/scene_names.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace holdout {

namespace {

// Point r of the heavy row gets the type-3 enemy, the others type 1.
constexpr HeavyTable kHeavyRows{{
    {3, 1, 1, 1},
    {1, 3, 1, 1},
    {1, 1, 3, 1},
    {1, 1, 1, 3},
}};

constexpr WaveRules kSurvivalRules{record_keys::kSurvival, 7, 3, kHeavyRows, true};

// The shortest decimal that reads back as value: 15, 12.5.
std::string Shortest(float value) {
    // 32 characters hold the shortest form of any float, sign and exponent included, so the
    // conversion cannot run out of room.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

LevelScript::LevelScript() : WaveDirector(kSurvivalRules) {}

void LevelScript::Start() { DropCarriedTitleSound(); }

void LevelScript::SpawnAmmo() {
    // Decided by the list's size, not by whether its points still exist: a list of gone points
    // does not fall back to the area.
    if (ammoSpawnPoints.empty()) {
        SpawnAmmoOverArea();
    } else {
        SpawnAmmoAtPoint();
    }
}

void LevelScript::SpawnAmmoAtPoint() {
    Random& random = GetWorld().GetRandom();
    Object* point = ammoSpawnPoints[random.Range(0, static_cast<int>(ammoSpawnPoints.size()))].Get();
    if (!point) return;  // a supply point that is gone drops nothing
    GetWorld().Instantiate(DrawTemplate(random, ammoList), point->Position(), Quat::Identity());
}

void LevelScript::SpawnAmmoOverArea() {
    Random& random = GetWorld().GetRandom();
    for (int draw = 0; draw < kMaxDropPoints; ++draw) {
        // Range leaves out its upper end, hence the + 1: 110 to 179 becomes Range(110, 180) and
        // gives 70 possible x values.
        const int x = random.Range(ammoAreaMinX, ammoAreaMaxX + 1);
        const int z = random.Range(ammoAreaMinZ, ammoAreaMaxZ + 1);
        const Vec3 drop{static_cast<float>(x), ammoDropHeight, static_cast<float>(z)};
        if (!RayHitsTerrain(drop)) {
            if (!hit) return;  // no ground below: no crate this interval
            continue;          // over another object: a new point at once
        }
        // The four neighbours keep a crate away from edges and obstacles. Unlike a centre over
        // another object, which is drawn again, one failed neighbour ends the whole attempt.
        const Vec3 probes[] = {drop + Vec3{1, 0, 0}, drop - Vec3{1, 0, 0}, drop + Vec3{0, 0, 1}, drop - Vec3{0, 0, 1}};
        for (Vec3 probe : probes) {
            if (!RayHitsTerrain(probe)) return;
        }
        GetWorld().Instantiate(DrawTemplate(random, ammoList), drop, Quat::Identity());
        return;
    }
}

bool LevelScript::RayHitsTerrain(Vec3 origin) {
    // Written on each call, also on a miss, so hit describes the latest ray only.
    hit = GetWorld().Get<Physics>().Raycast(origin, {0, -1, 0}, kDropRayLength);
    if (!hit) return false;
    const Object* struck = hit->object.Get();
    // A struck object that no longer exists counts as not terrain, though hit stays set.
    return struck && struck->name == scene_names::kTerrain;
}

std::vector<std::string> LevelScript::CheckScene() {
    std::vector<std::string> problems = CheckWaveLists();
    for (std::string& line : CheckCrateArea()) problems.push_back(std::move(line));
    return problems;
}

std::vector<std::string> LevelScript::CheckCrateArea() {
    // Supply points replace the area entirely, so its bounds and ground do not matter when there
    // are any.
    if (!ammoSpawnPoints.empty()) return {};
    const std::string area = "the crate area x " + std::to_string(ammoAreaMinX) + "-" + std::to_string(ammoAreaMaxX) +
                             ", z " + std::to_string(ammoAreaMinZ) + "-" + std::to_string(ammoAreaMaxZ);
    // Tested before the grid, whose steps would run backwards over an inverted area and hide the
    // mistake. Equal bounds pass: they leave a single column or row.
    if (ammoAreaMinX > ammoAreaMaxX || ammoAreaMinZ > ammoAreaMaxZ) {
        return {area + " has a minimum above its maximum; give each ammoAreaMin at most its ammoAreaMax"};
    }
    // A grid of drop points over the area, its edges included: none may lack ground, and the
    // ground must be the terrain somewhere.
    constexpr int kSteps = 8;
    int overTerrain = 0, withoutGround = 0;
    std::optional<Vec3> firstWithoutGround;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            // Multiplying first and dividing by a float keeps the fractions: for 110 to 179, step
            // 4 gives 110 + 276 / 8 = 144.5, and step 8 lands exactly on 179.
            const float x = ammoAreaMinX + (ammoAreaMaxX - ammoAreaMinX) * i / static_cast<float>(kSteps);
            const float z = ammoAreaMinZ + (ammoAreaMaxZ - ammoAreaMinZ) * j / static_cast<float>(kSteps);
            const Vec3 drop{x, ammoDropHeight, z};
            if (RayHitsTerrain(drop)) {
                // A sample over some other object raises neither count, since a drop there would
                // just be drawn again.
                ++overTerrain;
            } else if (!hit) {
                ++withoutGround;
                if (!firstWithoutGround) firstWithoutGround = drop;
            }
        }
    }
    // The check's last strike must not stay behind in the state that the drops use.
    hit.reset();
    const std::string below = " within " + std::to_string(static_cast<int>(kDropRayLength)) + " units below height " +
                              Shortest(ammoDropHeight);
    const std::string fix = "; move the area over the ground object named \"" + std::string(scene_names::kTerrain) +
                            "\", lower ammoDropHeight, or give ammoSpawnPoints";
    if (withoutGround > 0) {
        return {area + " has no ground under " + std::to_string(withoutGround) + " of its " +
                std::to_string((kSteps + 1) * (kSteps + 1)) + " points tried (the first at x " +
                Shortest(firstWithoutGround->x) + ", z " + Shortest(firstWithoutGround->z) + ")" + below + fix};
    }
    // Reached only when every sample struck something, so zero here means that all of them struck
    // other objects.
    if (overTerrain == 0) {
        return {area + " has no \"" + std::string(scene_names::kTerrain) + "\" under it" + below + fix};
    }
    return {};
}

void LevelScript::Describe(TypeBuilder<LevelScript>& t) {
    DescribeWaveFields(t, FieldRole::Configured);
    t.Field("ammoAreaMinX", &LevelScript::ammoAreaMinX, FieldRole::Configured, "the crate area from this x")
        .Unit("units")
        .Field("ammoAreaMaxX", &LevelScript::ammoAreaMaxX, FieldRole::Configured, "the crate area to this x, included")
        .Unit("units")
        .Field("ammoAreaMinZ", &LevelScript::ammoAreaMinZ, FieldRole::Configured, "the crate area from this z")
        .Unit("units")
        .Field("ammoAreaMaxZ", &LevelScript::ammoAreaMaxZ, FieldRole::Configured, "the crate area to this z, included")
        .Unit("units")
        .Field("ammoDropHeight", &LevelScript::ammoDropHeight, FieldRole::Configured, "crates drop from this height")
        .Unit("units")
        .Field("ammoSpawnPoints", &LevelScript::ammoSpawnPoints, FieldRole::Configured,
               "when any, crates drop at these instead of over the area")
        .SupplyPoints()
        .SceneCheck(&LevelScript::CheckScene);
    DescribeWaveOperations(t);
}

}  // namespace holdout
