// Cost of a firearm shot (one ray with its impact effect, the HUD text, the sound and the model's
// clip) and of a shotgun blast (15 pellet rays), through the weapon controllers, beside the same
// rays cast directly on Bullet in the same arena: bare, and with the same impact effects made
// through the world. A hundred of the arena's capsules stand for enemies: blood on them,
// sparks on everything else.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_arena.h"
#include "game/flow/game_menu.h"
#include "game/flow/match_director.h"
#include "game/flow/mode_script.h"
#include "game/weapons/shotgun_controller.h"
#include "game/weapons/weapon_controller.h"
#include "platform/anim/animation.h"
#include "platform/anim/animations.h"
#include "platform/anim/clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/systems/engine_systems.h"
#include "platform/ui/text.h"
#include "platform/view/camera.h"
#include "platform/view/renderer.h"

namespace holdout::bench {
namespace {

constexpr int kPellets = 15;
constexpr float kPelletSpread = 0.12f;
constexpr int kShotsBetweenFrames = 64;  // then a frame lets the effects of a second ago go

// The content's impact effects: a root and six coloured parts.
class ImpactEffect : public Template {
public:
    explicit ImpactEffect(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    Object* Build(World& world) const override {
        Object* root = world.CreateDormantObject(name_);
        for (int i = 0; i < 6; ++i) {
            Object* part = world.CreateDormantObject("Part", root);
            part->SetLocalPosition({0, 0.02f * i, 0});
            static_cast<Renderer*>(AddDormantComponent<Renderer>(*part))->shape = "sphere";
        }
        return root;
    }

private:
    std::string name_;
};

// The match's director, which takes the headshots.
class Director : public MatchDirector {
public:
    Kind DirectorKind() const override { return Kind::Survival; }
    void EnemyDie() override {}
    void LevelDone() override {}
};

// The arena with a HUD, a director and a player's camera holding a weapon of type C.
template <class C>
struct Range {
    World world{3};
    Object* eye = nullptr;
    C* gun = nullptr;
    TemplateRef metal = std::make_shared<ImpactEffect>("MetalHit");
    TemplateRef blood = std::make_shared<ImpactEffect>("BloodHit");

    Range() {
        world.GetLog().SetEcho(false);
        AddEngineSystems(world);
        ModeScript::m = 0;
        BuildArena(world, "Enemy");
        auto clips = std::make_shared<ClipLibrary>();
        clips->Add(Clip{"Fire", 0.1f, false, {}, {}});
        clips->Add(Clip{"Reload", 1, false, {}, {}});
        world.Get<Animations>().SetLibrary(clips);
        world.CreateObject("Director")->AddComponent<Director>();
        auto* hud = world.CreateObject("HUD")->AddComponent<GameMenu>();
        Object* ammo = world.CreateObject("AmmoText", &hud->GetObject());
        ammo->AddComponent<Text>();
        hud->ammoText = ammo;
        eye = world.CreateObject("MainCamera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        Object* weapon = world.CreateDormantObject("Weapon", eye);
        weapon->AddComponent<AudioSource>();
        Object* model = world.CreateDormantObject("Model", weapon);
        model->AddComponent<Animation>()->clips = {"Fire", "Reload"};
        Object* flash = world.CreateDormantObject("Flash", model);
        flash->AddComponent<Renderer>();
        gun = weapon->AddComponent<C>();
        gun->animObject = model;
        gun->muzzleFlash = flash;
        gun->metalHit = metal;
        gun->bloodHit = blood;
        gun->soundFire = "shot_rifle";
        world.Wake(*weapon);
    }
    // The eye at the ray's origin, looking along it.
    void Aim(size_t i) {
        const auto& [origin, direction] = TheArena().rays[i % kRays];
        eye->SetPosition(origin);
        eye->SetRotation(Quat::LookRotation(direction));
    }
    void Refill() { gun->_bullets = gun->bulletsClip = 1 << 30; }
};

// Lets the effects made so far go, outside the timing.
void ClearEffects(benchmark::State& state, World& world, size_t shots) {
    if (shots % kShotsBetweenFrames != 0) return;
    state.PauseTiming();
    world.SetTimeScale(20);  // one frame passes their second
    world.Frame(World::kMaxDeltaTime);
    state.ResumeTiming();
}

// effect where the Bullet hit is, as the weapons leave theirs, going a second later.
void LeaveEffect(World& world, const TemplateRef& effect, const BulletArena::Hit& hit) {
    Object* made = world.Instantiate(effect, hit.point + hit.normal * 0.001f,
                                     Quat::LookRotation(Cross(Vec3::Right(), hit.normal), hit.normal));
    world.Destroy(made, 1);
}

void BM_FirearmShot(benchmark::State& state) {
    Range<WeaponController> range;
    range.Refill();
    size_t shots = 0;
    for (auto _ : state) {
        range.Aim(shots);
        range.gun->Fire();
        ClearEffects(state, range.world, ++shots);
    }
}
BENCHMARK(BM_FirearmShot)->Unit(benchmark::kMicrosecond);

void BM_FirearmRayOnBullet(benchmark::State& state) {
    const BulletArena bullet;
    size_t shots = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = TheArena().rays[shots++ % kRays];
        benchmark::DoNotOptimize(bullet.Raycast(origin, direction, 100));
    }
}
BENCHMARK(BM_FirearmRayOnBullet)->Unit(benchmark::kMicrosecond);

void BM_FirearmRayOnBulletWithEffect(benchmark::State& state) {
    Range<WeaponController> range;
    const BulletArena bullet;
    size_t shots = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = TheArena().rays[shots % kRays];
        if (auto hit = bullet.Raycast(origin, direction, 100)) LeaveEffect(range.world, range.metal, *hit);
        ClearEffects(state, range.world, ++shots);
    }
}
BENCHMARK(BM_FirearmRayOnBulletWithEffect)->Unit(benchmark::kMicrosecond);

void BM_ShotgunBlast(benchmark::State& state) {
    Range<ShotgunController> range;
    range.Refill();
    size_t shots = 0;
    for (auto _ : state) {
        range.Aim(shots);
        range.gun->Fire();
        ClearEffects(state, range.world, ++shots);
    }
}
BENCHMARK(BM_ShotgunBlast)->Unit(benchmark::kMicrosecond);

// The fan of a blast: the pellets' directions about the ray, as the shotgun draws them.
Vec3 PelletDirection(Random& random, const std::pair<Vec3, Vec3>& ray) {
    const Quat turn = Quat::LookRotation(ray.second);
    const float x = random.Range(-kPelletSpread, kPelletSpread);
    const float y = random.Range(-kPelletSpread, kPelletSpread);
    return turn * Vec3{x, y, 1};
}

void BM_ShotgunRaysOnBullet(benchmark::State& state) {
    const BulletArena bullet;
    Random random(3);
    size_t shots = 0;
    for (auto _ : state) {
        const auto& ray = TheArena().rays[shots++ % kRays];
        for (int pellet = 0; pellet < kPellets; ++pellet) {
            benchmark::DoNotOptimize(bullet.Raycast(ray.first, PelletDirection(random, ray), 50));
        }
    }
}
BENCHMARK(BM_ShotgunRaysOnBullet)->Unit(benchmark::kMicrosecond);

void BM_ShotgunRaysOnBulletWithEffects(benchmark::State& state) {
    Range<ShotgunController> range;
    const BulletArena bullet;
    Random random(3);
    size_t shots = 0;
    for (auto _ : state) {
        const auto& ray = TheArena().rays[shots % kRays];
        for (int pellet = 0; pellet < kPellets; ++pellet) {
            if (auto hit = bullet.Raycast(ray.first, PelletDirection(random, ray), 50)) {
                LeaveEffect(range.world, range.metal, *hit);
            }
        }
        ClearEffects(state, range.world, ++shots);
    }
}
BENCHMARK(BM_ShotgunRaysOnBulletWithEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout::bench

BENCHMARK_MAIN();
