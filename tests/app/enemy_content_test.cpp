// The game's enemies as content builds them: what the controller expects on each kind, kinds
// that differ, figures whose head and torso stand either side of the headshot line in every
// pose they walk and strike in, and spawn points on the arenas' navigation meshes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/directors/level_defense_script.h"
#include "game/directors/level_script.h"
#include "game/enemies/ai_actions.h"
#include "game/enemies/ai_controller.h"
#include "game/enemies/ai_sounds.h"
#include "game_content_once.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/navigation.h"

namespace holdout::test {
namespace {

// Builds the enemies from their templates in small worlds and measures them there, and uses the
// arenas' scenes for the crates' layer and the spawn points. The content comes from the shared
// Game(), while GameWorld gives each check a fresh world, so poses and log lines do not mix. The
// pose test ties the figures to this height: the lowest point of the head and the highest of the
// torso, over a run of frames, must lie on opposite sides of it. A change to a figure's size or to
// its clips can therefore fail here.
constexpr float kHeadshotHeight = 1.7f;  // the weapons' line

// A quiet world with the game set up and no scene loaded; tests that need a scene load it
// themselves.
struct GameWorld {
    World world{3};
    GameWorld() {
        world.GetLog().SetEcho(false);
        SetUpGameWorld(world, Game(), "");
    }
};

// Lowest point of a sphere part, highest of a box part, in world space.
float Bottom(const Renderer& sphere) {
    // The lowest point of a sphere is straight below its centre however the figure leans, so half
    // the scaled height off the centre's y is enough: a size of 0.4 at scale 1, centred at 2,
    // gives 1.8.
    return sphere.GetObject().TransformPoint(sphere.center).y -
           0.5f * sphere.size.y * sphere.GetObject().LossyScale().y;
}
// A leaning box has its highest point at a corner, so this takes the world bounds and not the
// centre plus half the height.
float Top(const Renderer& box) { return box.WorldBounds().max.y; }

const char* const kEnemies[] = {"Enemy1", "Enemy2", "Enemy3"};

TEST(EnemyContent, EachKindCarriesWhatItsControllerExpectsWithinTheEditorRanges) {
    AudioClips sounds;
    Log log;
    log.SetEcho(false);
    sounds.Load(HOLDOUT_SOUND_DIR, log);
    // These sets gather one value per enemy. A size of 3 at the end means that no two kinds share
    // it.
    std::set<std::string> machines;
    std::set<float> speeds;
    std::set<int> healths, damages, scores;
    for (const char* name : kEnemies) {
        SCOPED_TRACE(name);
        GameWorld game;
        TemplateRef enemy = Game().scenes->FindTemplate(name);
        ASSERT_TRUE(enemy);
        Object* o = game.world.Instantiate(enemy, {}, Quat::Identity());
        EXPECT_EQ(o->tag, "Enemy");
        EXPECT_EQ(o->layer, AIActions::kEnemyLayer);
        ASSERT_NE(o->GetComponent<CapsuleCollider>(), nullptr);
        ASSERT_NE(o->GetComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(o->GetComponent<Rigidbody>()->isKinematic) << "the agent moves it";
        EXPECT_NE(o->GetComponent<AudioSource>(), nullptr);
        EXPECT_NE(o->GetComponent<AIActions>(), nullptr);
        const auto* voice = o->GetComponent<AISounds>();
        ASSERT_NE(voice, nullptr);
        // A misspelt clip name in the content is caught here, by looking each one up among the
        // sounds loaded above.
        for (const std::string& clip : {voice->moveSound, voice->attackSound, voice->dieSound, voice->damageSound}) {
            EXPECT_NE(sounds.Find(clip), nullptr) << clip;
        }
        const auto* ai = o->GetComponent<AIController>();
        ASSERT_NE(ai, nullptr);
        // The count must be right before the entries are read by index. The order of the listeners
        // is checked too, so swapping them in the content fails.
        ASSERT_EQ(ai->onHit.listeners.size(), 2u) << "a hit is heard and seen";
        EXPECT_EQ(ai->onHit.listeners[0].operation, "DamageSound");
        EXPECT_EQ(ai->onHit.listeners[1].operation, "Flinch");
        ASSERT_EQ(ai->onDie.listeners.size(), 2u) << "a death is marked and leaves a pool";
        EXPECT_EQ(ai->onDie.listeners[0].operation, "Fall");
        EXPECT_EQ(ai->onDie.listeners[1].operation, "Burst");
        EXPECT_GE(ai->aiDamage, 1);
        EXPECT_LE(ai->aiDamage, 100);
        EXPECT_GE(ai->aiHealth, 10);
        EXPECT_LE(ai->aiHealth, 3000);
        EXPECT_GE(ai->aiSpeed, 0.5f);
        EXPECT_LE(ai->aiSpeed, 10);
        speeds.insert(ai->aiSpeed);
        healths.insert(ai->aiHealth);
        damages.insert(ai->aiDamage);
        scores.insert(ai->aiScores);
        const auto* machine = o->GetComponentInChildren<Animator>();
        ASSERT_NE(machine, nullptr);
        // The search can return a component on the enemy itself, so this makes sure that the
        // animator sits on a child, apart from the object that the agent moves.
        EXPECT_NE(&machine->GetObject(), o);
        machines.insert(machine->controller);
        ASSERT_FALSE(o->Children().empty());
        EXPECT_NE(o->Children().front()->GetComponentInChildren<Renderer>(), nullptr) << "the body is the first child";
        // Building the enemy must log nothing at warning level or above; the world is new, so
        // whatever is counted belongs to this kind.
        EXPECT_EQ(game.world.GetLog().CountAtLeast(LogLevel::Warning), 0);
    }
    EXPECT_EQ(machines.size(), 3u);
    EXPECT_EQ(speeds.size(), 3u);
    EXPECT_EQ(healths.size(), 3u);
    EXPECT_EQ(damages.size(), 3u);
    EXPECT_EQ(scores.size(), 3u);
}

TEST(EnemyContent, SupplyCratesLieOnTheLayerEnemiesPassThrough) {
    GameWorld game;
    ASSERT_TRUE(game.world.LoadSceneNow("Arena"));
    const LevelScript* director = game.world.FindFirst<LevelScript>();
    ASSERT_NE(director, nullptr);
    // An empty list would let the loop pass without checking a crate.
    ASSERT_FALSE(director->ammoList.empty());
    for (const TemplateRef& crate : director->ammoList) {
        Object* o = game.world.Instantiate(crate, {}, Quat::Identity());
        EXPECT_EQ(o->layer, AIActions::kCrateLayer) << crate->Name();
    }
}

TEST(EnemyContent, TheHeadStaysAboveTheHeadshotLineAndTheTorsoBelowItInEveryChaseAndAttackPose) {
    for (const char* name : kEnemies) {
        // The animator's two values for chasing and attacking; each gets a new world, so one pose
        // does not blend into the other.
        for (int state : {2, 3}) {
            SCOPED_TRACE(std::string(name) + " a=" + std::to_string(state));
            GameWorld game;
            Object* o = game.world.Instantiate(Game().scenes->FindTemplate(name), {}, Quat::Identity());
            // This frame has to come before the state is set below, so that the enemy's own setup
            // does not replace it.
            game.world.Frame(0.02f);  // set up: chasing, with no target to chase
            auto* machine = o->GetComponentInChildren<Animator>();
            machine->SetInteger("a", state);
            Object* body = &machine->GetObject();
            // Content must keep these names and this nesting, with the head under the torso.
            const Renderer* head = body->FindChild("Torso")->FindChild("Head")->GetComponent<Renderer>();
            const Renderer* torso = body->FindChild("Torso")->GetComponent<Renderer>();
            // Start values beyond what is measured, so the first frame replaces them: 10 is far
            // above a head and 0 is at the ground.
            float lowestHead = 10, highestTorso = 0;
            // 150 frames of 0.02 make three seconds. Keeping the extremes over all of them means a
            // single bad frame fails the test.
            for (int frame = 0; frame < 150; ++frame) {  // past every clip's length
                game.world.Frame(0.02f);
                lowestHead = std::min(lowestHead, Bottom(*head));
                highestTorso = std::max(highestTorso, Top(*torso));
            }
            EXPECT_GT(lowestHead, kHeadshotHeight);
            EXPECT_LT(highestTorso, kHeadshotHeight);
        }
    }
}

TEST(EnemyContent, EverySpawnPointOfTheArenasStandsOnTheNavigationMesh) {
    for (const char* scene : {"Arena", "ArenaDefense"}) {
        SCOPED_TRACE(scene);
        GameWorld game;
        Navigation& navigation = game.world.Get<Navigation>();
        ASSERT_TRUE(game.world.LoadSceneNow(scene));
        ASSERT_TRUE(navigation.HasMesh());
        std::vector<ObjectRef> points;
        // The scene's own director supplies the points. If neither kind is found, the list stays
        // empty and the count below fails.
        if (auto* survival = game.world.FindFirst<LevelScript>()) points = survival->spawnPoints;
        if (auto* defense = game.world.FindFirst<LevelDefenseScript>()) points = defense->spawnPoints;
        ASSERT_GE(points.size(), 4u);
        for (const ObjectRef& point : points) {
            Vec3 at = point->Position();
            // A path from the point to itself shows where the mesh takes it up: it is empty when
            // there is no mesh near, and otherwise its first corner is the place found.
            std::vector<Vec3> path = navigation.FindPath(at, at);
            ASSERT_FALSE(path.empty()) << point->name << " at " << at.x << ", " << at.z;
            // Heights are set to 0 on both sides, so just the sideways shift counts. More than
            // 0.05 means that the point stands beside the mesh and was pulled onto it.
            EXPECT_LT(Distance(Vec3{path[0].x, 0, path[0].z}, Vec3{at.x, 0, at.z}), 0.05f) << point->name;
        }
    }
}

}  // namespace
}  // namespace holdout::test
