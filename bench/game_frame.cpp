// The whole game frame as the crowd grows: the Survival arena with its director, the bot
// playing (turning, walking, shooting, the effects of its shots), a player who cannot die and
// 50, 200 or 1,000 enemies spread over the ground that cannot die either, each with its
// controller, agent, body, sounds and animated figure. per_enemy is the frame's time over the
// live enemies (the director's own waves among them), so that growth can be read off.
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
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 300;
constexpr uint64_t kSeed = 1;
const char* const kEnemy = "Enemy1";

int LiveEnemies(const World& world) {
    int live = 0;
    for (const AIController* enemy : world.FindAll<AIController>()) live += enemy->aiHealth > 0;
    return live;
}

void BM_GameFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world(kSeed);
    world.GetLog().SetEcho(false);
    SetUpGameWorld(world, Game(), "");
    world.Get<Input>().AddSource(std::make_unique<DrivenSource>(world, std::make_unique<Bot>(world, kSeed)));
    world.LoadSceneNow("Arena");
    Object* player = world.Find("FPSPlayer");
    player->GetComponent<PlayerHealth>()->currentHealth = 1e9f;
    TemplateRef enemy = Game().scenes->FindTemplate(kEnemy);
    for (Vec3 start : bench::StartPositions(player->Position(), count)) {
        world.Instantiate(enemy, start, Quat::Identity())->GetComponent<AIController>()->aiHealth = 1'000'000'000;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) world.Frame(kFrame);
    const int liveBefore = LiveEnemies(world);
    for (auto _ : state) world.Frame(kFrame);
    // The director's waves come slowly: the mean of both ends is the count over the frames.
    const double live = (liveBefore + LiveEnemies(world)) / 2.0;
    state.counters["live"] = live;
    state.counters["per_enemy"] = benchmark::Counter(live * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameFrame)->Arg(50)->Arg(200)->Arg(1000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
