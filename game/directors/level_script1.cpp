/*
 * Runs a sequence of levels in a scene that is loaded again for each level, with the record store
 * carrying progress between loads. OnEnable reads level, score and headshots, places the player
 * and instantiates the level template; Update then releases its enemies and supplies on two
 * timers. Enough EnemyDie calls lead to LevelDone, which saves and reports the progress, then
 * reloads the scene through ShowLevelPanel or, after the last level, leaves for scene 0. EndMatch
 * is the other way out, through ShowRunOver. The player is found by name at each stage, so that
 * name must not change.
 */
#include "game/directors/level_script1.h"

#include <string>

#include "game/directors/level_class.h"
#include "game/directors/wave_patterns.h"
#include "game/enemies/door_animation.h"
#include "game/flow/game_menu.h"
#include "game/flow/record_keys.h"
#include "game/flow/scene_names.h"
#include "game/flow/ui_objects.h"
#include "game/flow/wave_banner.h"
#include "game/player/player_health.h"
#include "game/weapons/bita_controller.h"
#include "game/weapons/shotgun_controller.h"
#include "game/weapons/weapon_controller.h"
#include "platform/core/world.h"
#include "platform/services/game_service_client.h"
#include "platform/store/record_store.h"

namespace holdout {

namespace {

// A random entry of a list of scene objects; none when the list is empty.
Object* RandomEntry(Random& random, const std::vector<ObjectRef>& list) {
    // Returned before the draw, because an empty list has no valid index. A drawn entry whose
    // object is gone also gives null, so callers test the result in both cases.
    if (list.empty()) return nullptr;
    return list[random.Range(0, static_cast<int>(list.size()))].Get();
}

// One answer for every achievement report: it needs nothing of the director that asked.
void AchievementReported(World& world, bool success) {
    world.GetLog().Info(success ? "Successfully reported achievement progress" : "Failed to report achievement");
}

}  // namespace

void LevelScript1::OnEnable() {
    World& world = GetWorld();
    RecordStore& records = world.Get<RecordStore>();
    currentLevel = records.GetInt(record_keys::kLevel, 0);
    // The score starts from the stored one, not from zero: LevelDone writes it back under the same
    // key, so it adds up over the levels.
    playerScores = records.GetInt(record_keys::kSurvival.scores, 0);
    allHs = records.GetInt(record_keys::kAllHS, 0);
    world.GetLog().Info("currentLevel " + std::to_string(currentLevel));
    world.GetLog().Info("levelTemplate.Count " + std::to_string(levelTemplate.size()));

    // Without a start point the player is put at the world's origin.
    const Vec3 start = playerStartPoint ? playerStartPoint->Position() : Vec3{};
    Object* player = world.Find(scene_names::kFPSPlayer);
    if (player) {
        // The carried weapons show themselves on this arena's HUD.
        if (BitaController* bat = world.FindFirst<BitaController>()) bat->MyStart();
        if (WeaponController* firearm = world.FindFirst<WeaponController>()) firearm->MyStart();
        if (ShotgunController* shotgun = world.FindFirst<ShotgunController>()) shotgun->MyStart();
    } else if (FPSPlayerTemplate) {
        player = world.Instantiate(FPSPlayerTemplate, start, Quat::Identity());
        // The name lets later lookups find this instance: LevelDone to keep it, DropCarriedPlayer
        // to remove it.
        if (player) player->SetName(std::string(scene_names::kFPSPlayer));
    }
    // Needed for a carried player, which still stands where the last level ended.
    if (player) player->SetPosition(start);
    if (records.GetInt(record_keys::kMode, 0) == record_keys::kModeSurvival) {
        if (PlayerHealth* health = world.FindFirst<PlayerHealth>()) health->currentHealth = PlayerHealth::kFullHealth;
    }

    // Guards the index against a stored level outside the list: with 3 templates, 0 to 2 are
    // playable, and the 3 stored after the last level takes the other branch.
    if (currentLevel >= 0 && currentLevel < static_cast<int>(levelTemplate.size())) {
        world.Instantiate(levelTemplate[currentLevel]);
        if (WaveBanner* banner = world.FindFirst<WaveBanner>())
            banner->Show("LEVEL " + std::to_string(currentLevel + 1));
        // Looked up only after the instantiate, because the level component comes with that
        // instance.
        level_ = world.FindFirst<LevelClass>();
        if (LevelClass* level = Level()) {
            spawnTime = level->respawnTime;
            // Taken once, before any release: the list shrinks during play, while the kill target
            // must stay at the full number.
            enemuCount = static_cast<int>(level->enemyList.size());
        }
    } else {
        world.GetLog().Info("NoLevel");
        world.Quit();
        world.Destroy(this);
    }
    if (GameMenu* menu = world.FindFirst<GameMenu>()) menu->ShowScores(playerScores);
}

LevelClass* LevelScript1::Level() const { return level_.Get(); }

void LevelScript1::Update() {
    const float dt = GetWorld().DeltaTime();
    // Each countdown has its own timer and interval, so a supply drop does not delay an enemy.
    if (CountDown(t, spawnTime, dt)) ReleaseEnemy();
    if (CountDown(ta, ammoSpawnTime, dt)) DropSupply();
}

void LevelScript1::ReleaseEnemy() {
    LevelClass* level = Level();
    if (!level || level->enemyList.empty()) return;
    currentSpawnPoint = RandomEntry(GetWorld().GetRandom(), spawnPoints);
    Object* point = currentSpawnPoint.Get();
    // Leaving here keeps the entry at the front, so the same enemy is tried again at the next
    // release. Dropping it would leave fewer enemies than enemuCount asks for.
    if (!point) return;
    if (DoorAnimation* door = point->GetComponentInParent<DoorAnimation>()) door->DoorAnim();
    GetWorld().Instantiate(level->enemyList.front(), point->Position(), Quat::Identity());
    // Removed only after use, which makes the next template the front one.
    level->enemyList.erase(level->enemyList.begin());
}

void LevelScript1::DropSupply() {
    LevelClass* level = Level();
    if (!level || level->ammoList.empty()) return;
    Object* point = RandomEntry(GetWorld().GetRandom(), ammoSpawnPoints);
    // As with enemies, a missing point costs only this interval and the crate stays first in line.
    if (!point) return;
    GetWorld().Instantiate(level->ammoList.front(), point->Position(), Quat::Identity());
    level->ammoList.erase(level->ammoList.begin());
}

void LevelScript1::EnemyDie() {
    // Counted even after the level is cleared. With enemuCount 5, the fifth report calls LevelDone
    // and a sixth stops at levelDone_.
    enemyDie += 1;
    // Remains that report a kill of their own must not clear the level a second time.
    if (enemyDie < enemuCount || levelDone_) return;
    GetWorld().GetLog().Info("Level Clear!!");
    LevelDone();
}

void LevelScript1::LevelDone() {
    levelDone_ = true;
    World& world = GetWorld();
    RecordStore& records = world.Get<RecordStore>();
    records.SetInt(record_keys::kSurvival.scores, playerScores);
    // Only the record moves on. The member keeps the level just cleared, which the panel text and
    // the last-level test below still need.
    records.SetInt(record_keys::kLevel, currentLevel + 1);
    // Added before the achievement test, so the total includes this level's headshots.
    allHs += hs;
    records.SetInt(record_keys::kAllHS, allHs);
    ReportPlayerScores();
    if (playerScores > kAchievementScoresAbove) ReportPlayerAchievement(1);
    if (allHs > kAchievementHeadshotsAbove) ReportPlayerAchievement(2);
    // With 3 templates, clearing index 2 gives 2 + 1 == 3: the sequence is finished, and scene 0
    // loads at once without a panel.
    if (currentLevel + 1 == static_cast<int>(levelTemplate.size())) {
        // Earlier clears marked the player to survive loads, so it has to be destroyed or it would
        // follow into the next scene.
        DropCarriedPlayer();
        world.LoadScene(0);
        return;
    }
    // Keeps the player and what it carries through the reload, where OnEnable finds it by name
    // instead of creating a new one.
    if (Object* player = world.Find(scene_names::kFPSPlayer)) world.KeepAcrossLoads(player);
    StartRoutine("ShowLevelPanel");
}

void LevelScript1::EndMatch() {
    if (runOver_) return;
    runOver_ = true;
    // Stops a ShowLevelPanel that is still waiting, which would otherwise reload the level while
    // the run-over panel is up.
    StopAllRoutines();
    StartRoutine("ShowRunOver");
}

void LevelScript1::ReportPlayerScores() {
    World& world = GetWorld();
    GameServiceClient& service = world.Get<GameServiceClient>();
    if (!service.IsSignedIn()) return;
    // Any stored mode other than Survival counts as Defense, for the leaderboard and for the
    // fallback record alike.
    const bool defense = world.Get<RecordStore>().GetInt(record_keys::kMode, 0) != record_keys::kModeSurvival;
    const int score = playerScores;
    // The answer may come after a scene load took this director: it keeps only what it needs.
    auto answered = [defense, score](World& w, bool success) {
        if (success) {
            w.GetLog().Info(defense ? "Successfully reported HC scores progress"
                                    : "Successfully reported scores progress");
        } else {
            // A failed report leaves the score in the mode's own record, through the world passed
            // in rather than the director.
            w.Get<RecordStore>().SetInt(defense ? record_keys::kS1 : record_keys::kS0, score);
        }
    };
    service.ReportScore(defense ? defenseLeaderboard : survivalLeaderboard, score, answered);
}

void LevelScript1::ReportPlayerAchievement(int a) {
    constexpr double kComplete = 100.0;  // percent
    // Achievements are numbered from 1, so 2 reads achievements[1]; a number outside the list
    // gives an empty id.
    const std::string_view id = a >= 1 && a <= static_cast<int>(achievements.size())
                                    ? std::string_view(achievements[a - 1])
                                    : std::string_view{};
    GameServiceClient& service = GetWorld().Get<GameServiceClient>();
    if (!service.IsSignedIn()) return;
    service.ReportProgress(id, kComplete, AchievementReported);
}

Routine LevelScript1::ShowLevelPanel() {
    ShowPanel("LEVEL " + std::to_string(currentLevel + 1) + " CLEAR!\nSCORE : " + std::to_string(playerScores));
    co_await Seconds{kPanelSeconds};
    // Loads the current scene again; the new OnEnable then reads the raised level from the
    // records.
    GetWorld().LoadScene(GetWorld().SceneName());
}

Routine LevelScript1::ShowRunOver() {
    ShowPanel("RUN OVER AT LEVEL " + std::to_string(currentLevel + 1) + "\nSCORE : " + std::to_string(playerScores));
    co_await Seconds{kPanelSeconds};
    // Done after the wait, so the player stays in the scene while the panel is shown, but before
    // the load that it would survive.
    DropCarriedPlayer();
    GetWorld().LoadScene(scene_names::kModeScene);
}

void LevelScript1::ShowPanel(std::string text) {
    // The text goes in before the panel is shown, so the old text does not appear.
    SetLabelText(levelPanelText, std::move(text));
    SetShown(levelPanel, true);
}

void LevelScript1::DropCarriedPlayer() {
    if (Object* player = GetWorld().Find(scene_names::kFPSPlayer)) GetWorld().Destroy(player);
}

// The routine names registered here are the strings that LevelDone and EndMatch start them by, so
// both places must change together.
void LevelScript1::Describe(TypeBuilder<LevelScript1>& t) {
    t.Field("playerStartPoint", &LevelScript1::playerStartPoint)
        .Field("FPSPlayerTemplate", &LevelScript1::FPSPlayerTemplate)
        .Field("levelTemplate", &LevelScript1::levelTemplate, FieldRole::Configured, "levels in playing order")
        .Field("spawnPoints", &LevelScript1::spawnPoints, FieldRole::Configured, "each on or under a door")
        .SpawnPoints()
        .Field("ammoSpawnPoints", &LevelScript1::ammoSpawnPoints)
        .SupplyPoints()
        .Field("levelPanel", &LevelScript1::levelPanel, FieldRole::Configured, "hidden until shown")
        .Field("levelPanelText", &LevelScript1::levelPanelText)
        .Field("survivalLeaderboard", &LevelScript1::survivalLeaderboard, FieldRole::Configured, "game-service id")
        .Field("defenseLeaderboard", &LevelScript1::defenseLeaderboard, FieldRole::Configured, "game-service id")
        .Field("achievements", &LevelScript1::achievements, FieldRole::Configured, "game-service ids of 1 to 5")
        .Working("currentSpawnPoint", &LevelScript1::currentSpawnPoint)
        .Working("spawnTime", &LevelScript1::spawnTime)
        .Unit("s")
        .Working("t", &LevelScript1::t)
        .Unit("s")
        .Working("ammoSpawnTime", &LevelScript1::ammoSpawnTime)
        .Unit("s")
        .Working("ta", &LevelScript1::ta)
        .Unit("s")
        .Working("enemuCount", &LevelScript1::enemuCount)
        .Working("enemyDie", &LevelScript1::enemyDie)
        .Working("currentLevel", &LevelScript1::currentLevel)
        .Working<int>("playerScores", &LevelScript1::playerScores)
        .Working("allHs", &LevelScript1::allHs)
        .Working<int>("hs", &LevelScript1::hs)
        .Operation("AddHS", &LevelScript1::AddHS)
        .Operation("EnemyDie", &LevelScript1::EnemyDie)
        .Operation("LevelDone", &LevelScript1::LevelDone)
        .Operation("EndMatch", &LevelScript1::EndMatch)
        .Operation("ReportPlayerScores", &LevelScript1::ReportPlayerScores)
        .NamedRoutine("ShowLevelPanel", &LevelScript1::ShowLevelPanel)
        .NamedRoutine("ShowRunOver", &LevelScript1::ShowRunOver);
}

}  // namespace holdout
