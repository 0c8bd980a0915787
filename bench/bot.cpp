// The bot's cost. A frame of the Survival arena with 50 live enemies around the player: with an
// idle player (the baseline: the same arena, enemies and frames, only no bot), with the bot
// unplugged (its own reading and looking, acting on nothing) and with the bot playing (that,
// and what the game does about it: turning, walking, shots, effects). And a whole Survival match headless, from the arena's
// load to the results screen, as game seconds per wall second: the bot's match against the
// idle match.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/bot/bot.h"
#include "game/enemies/ai_controller.h"
#include "game/player/player_health.h"
#include "game_arena.h"
#include "platform/core/world.h"
#include "platform/input/driven_source.h"
#include "platform/input/input.h"

namespace holdout {
namespace {

using bench::Game;

constexpr float kFrame = 1.0f / 60;
constexpr int kEnemies = 50;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr double kMatchCap = 3600;  // game seconds
constexpr uint64_t kSeed = 1;

enum Player { kIdle, kUnpluggedBot, kBot };
const char* const kPlayerNames[] = {"idle", "bot unplugged", "bot"};

// A world as `holdout sim` sets one up, in scene, with that player.
std::unique_ptr<World> GameWorld(const char* scene, Player player) {
    auto world = std::make_unique<World>(kSeed);
    world->GetLog().SetEcho(false);
    SetUpGameWorld(*world, Game(), "");
    if (player != kIdle) {
        const DrivenSource::Plug plug = player == kBot ? DrivenSource::Plug::In : DrivenSource::Plug::Out;
        world->Get<Input>().AddSource(
            std::make_unique<DrivenSource>(*world, std::make_unique<Bot>(*world, kSeed), plug));
    }
    world->LoadSceneNow(scene);
    return world;
}

// The Survival arena without its director, a player who cannot die and 50 enemies that
// cannot either, so that every measured frame has them all.
void BM_ArenaFrameWith50Enemies(benchmark::State& state) {
    const auto player = static_cast<Player>(state.range(0));
    std::unique_ptr<World> world = GameWorld("Arena", player);
    world->Destroy(world->Find("Director"));
    Object* body = world->Find("FPSPlayer");
    body->GetComponent<PlayerHealth>()->currentHealth = 1e9f;
    TemplateRef enemy = Game().scenes->FindTemplate("Enemy1");
    for (Vec3 start : bench::StartPositions(body->Position(), kEnemies)) {
        world->Instantiate(enemy, start, Quat::Identity())->GetComponent<AIController>()->aiHealth = 1'000'000'000;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) world->Frame(kFrame);
    for (auto _ : state) world->Frame(kFrame);
    state.counters["alive"] = static_cast<double>(world->FindAll<AIController>().size());
    state.SetLabel(kPlayerNames[player]);
}

// One whole match a iteration; the rate is game seconds per wall second.
void BM_WholeSurvivalMatch(benchmark::State& state) {
    const auto player = static_cast<Player>(state.range(0));
    double gameSeconds = 0;
    for (auto _ : state) {
        std::unique_ptr<World> world = GameWorld("Arena", player);
        while (world->SceneName() != "ResultsScene" && world->UnscaledTime() < kMatchCap) world->Frame(kFrame);
        gameSeconds += world->UnscaledTime();
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.SetLabel(kPlayerNames[player]);
}

BENCHMARK(BM_ArenaFrameWith50Enemies)
    ->Arg(kIdle)
    ->Arg(kUnpluggedBot)
    ->Arg(kBot)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeSurvivalMatch)->Arg(kIdle)->Arg(kBot)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
