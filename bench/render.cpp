// The renderer's cost per frame in the Survival arena with 50 enemies around the player, drawn
// offscreen at 1280x720 (SDL's offscreen driver, Mesa's software rasteriser here): gathering the
// frame's draw list, our code alone; and whole frames at each graphics level, with the
// processor time of our draw code (and the driver's work on its thread) beside the wall time
// that includes the rasteriser's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_content.h"
#include "app/input_bindings.h"
#include "game/enemies/ai_controller.h"
#include "game/player/player_health.h"
#include "game_arena.h"
#include "platform/core/data_folder.h"
#include "platform/core/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/gpu_meshes.h"
#include "platform/render/material_textures.h"
#include "platform/render/window.h"
#include "platform/view/camera.h"
#include "platform/view/graphics.h"

namespace holdout {
namespace {

using bench::Game;

constexpr float kFrame = 1.0f / 60;
constexpr int kEnemies = 50;
constexpr int kWarmUpFrames = 60;

// The window comes first and goes last: the world's renderer draws with its context.
struct RenderedArena {
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;

    RenderedArena() {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::string error;
        WindowOptions options;
        options.vsync = false;
        window = Window::Open(options, error);
        if (!window) {
            std::fprintf(stderr, "no window: %s\n", error.c_str());
            std::exit(1);
        }
        world = std::make_unique<World>(1);
        world->GetLog().SetEcho(false);
        SetUpGameWorld(*world, Game(), "", window.get());
        window->Attach(*world, GameInputBindings());
        world->LoadSceneNow("Arena");
        world->Destroy(world->Find("Director"));
        Object* body = world->Find("FPSPlayer");
        body->GetComponent<PlayerHealth>()->currentHealth = 1e9f;
        TemplateRef enemy = Game().scenes->FindTemplate("Enemy1");
        for (Vec3 start : bench::StartPositions(body->Position(), kEnemies)) {
            world->Instantiate(enemy, start, Quat::Identity())->GetComponent<AIController>()->aiHealth = 1'000'000'000;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) world->Frame(kFrame);
    }
};

RenderedArena& Arena() {
    static RenderedArena arena;
    return arena;
}

void BM_CollectDraws(benchmark::State& state) {
    World& world = *Arena().world;
    GpuMeshes meshes;
    MaterialTextures materials(world.GetLog(), DataFolder() + "/textures");
    DrawList list;
    const Vec3 eye = MainCamera(world)->GetObject().Position();
    for (auto _ : state) {
        CollectDraws(world, {eye.x, eye.y, eye.z}, meshes, materials, list);
        benchmark::DoNotOptimize(list.scene.data());
    }
    state.counters["items"] = static_cast<double>(list.scene.size() + list.held.size());
    double triangles = 0, shadowTriangles = 0;
    for (const DrawItem& item : list.scene) {
        triangles += item.mesh->indexCount / 3;
        shadowTriangles += item.shadowMesh->indexCount / 3;
    }
    state.counters["triangles"] = triangles;
    state.counters["shadow_triangles"] = shadowTriangles;
}

// One frame drawn a iteration, the world standing still between them.
void BM_RenderFrame(benchmark::State& state) {
    World& world = *Arena().world;
    const auto level = static_cast<GraphicsLevel>(state.range(0));
    world.Get<Graphics>().level = level;
    FrameRenderer& renderer = world.Get<FrameRenderer>();
    renderer.Render();  // resources for the level made before timing
    double draw = 0, present = 0;
    for (auto _ : state) {
        renderer.Render();
        draw += renderer.LastFrameTimes().draw;
        present += renderer.LastFrameTimes().present;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_cpu_ms"] = draw * 1000 / frames;
    state.counters["present_ms"] = present * 1000 / frames;
    state.SetLabel(std::string(GraphicsLevelName(level)));
}

BENCHMARK(BM_CollectDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
