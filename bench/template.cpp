// Content costs: instantiating a 10-object template (build and wake, and build alone), and
// loading a 200-object scene into a world, from content compiled at load.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/content.h"

namespace holdout {
namespace {

// Writes a small content folder under /tmp, compiles it, and times building template instances,
// loading a scene and loading the folder itself. Three simple component types give the template
// numbers, text, a colour, a list and references to resolve. One BenchContent, made on first use,
// serves every benchmark, so its files are written and first compiled only once, before any timed
// loop starts.
class Health : public Component {
public:
    static constexpr const char* kTypeName = "Health";
    static void Describe(TypeBuilder<Health>& b) { b.Field("amount", &Health::amount).Field("lives", &Health::lives); }
    float amount = 100;
    int lives = 1;
};

class Mover : public Component {
public:
    static constexpr const char* kTypeName = "Mover";
    // The quoted names are the keys that Part writes in its JSON, so the two must change together.
    static void Describe(TypeBuilder<Mover>& b) {
        b.Field("speed", &Mover::speed)
            .Field("follow", &Mover::follow)
            .Field("health", &Mover::health)
            .Field("points", &Mover::points);
    }
    void Awake() override { ++awakened; }
    float speed = 0;
    ObjectRef follow;
    Ref<Health> health;
    std::vector<Vec3> points;
    int awakened = 0;
};

class Label : public Component {
public:
    static constexpr const char* kTypeName = "Label";
    static void Describe(TypeBuilder<Label>& b) { b.Field("text", &Label::text).Field("tint", &Label::tint); }
    std::string text;
    Color tint;
};

// An object with a Health, a Mover pointing at the template's root and a Label.
std::string Part(const std::string& name, const std::string& follow, const std::string& children = "") {
    // The same follow text fills both the object reference and the Health reference, so it must
    // name an object that has a Health; every object made here does. Names are pasted in unescaped
    // and must not contain quotes or backslashes.
    return R"({"name": ")" + name + R"(", "position": [1, 0, 2], "rotation": [0, 45, 0], "components": [
      {"type": "Health", "amount": 50, "lives": 3},
      {"type": "Mover", "speed": 2.5, "follow": ")" +
           follow + R"(", "health": ")" + follow +
           R"(", "points": [[0, 0, 0], [1, 0, 1]]},
      {"type": "Label", "text": ")" +
           name + R"(", "tint": [1, 0.5, 0]}
    ], "children": [)" +
           children + "]}";
}

// Root, three arms of two parts each, and three more leaves: 10 objects, 30 components.
std::string TenObjectTemplate() {
    std::string arms;
    for (int i = 0; i < 3; ++i) {
        std::string arm = "Arm" + std::to_string(i);
        if (i) arms += ", ";
        // Each arm and its Light point at the root, while its Hand points at the arm by name, so
        // the template has both kinds of reference. With the root that makes 1 + 3 * 3 = 10
        // objects.
        arms += Part(arm, ".", Part("Hand", arm) + ", " + Part("Light", "."));
    }
    return Part("Squad", ".", arms);
}

class BenchContent {
public:
    BenchContent() {
        char pattern[] = "/tmp/holdout_bench_template_XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        Write("build.json", R"({"scenes": ["Crowd"]})");
        Write("templates/Squad.json", TenObjectTemplate());
        // 20 squads built from the template: 200 objects.
        std::string objects;
        for (int i = 0; i < 20; ++i) {
            if (i) objects += ", ";
            // Squad3, for example, is placed at [3, 0, 0] and takes everything else from the
            // template.
            objects += R"({"name": "Squad)" + std::to_string(i) + R"(", "template": "Squad", "position": [)" +
                       std::to_string(i) + ", 0, 0]}";
        }
        Write("scenes/Crowd.json", R"({"objects": [)" + objects + "]}");
        // The component types are registered before Load, which is given this registry to compile
        // the files with.
        types.Add<Health>();
        types.Add<Mover>();
        types.Add<Label>();
        content = Content::Load(root_.string(), types, error);
    }
    ~BenchContent() { std::filesystem::remove_all(root_); }
    std::string Dir() const { return root_.string(); }

    // Declared before content so that it outlives it; the folder benchmark also passes it to its
    // own loads.
    TypeRegistry types;
    std::unique_ptr<Content> content;
    std::string error;

private:
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before Load reads it. The stream creates no folders, hence the create_directories calls
    // before it.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }
    std::filesystem::path root_;
};

BenchContent& Shared() {
    static BenchContent shared;
    return shared;
}

constexpr int kBatch = 256;  // instances made between clean-ups

// Instantiates in batches, destroying each batch outside the timing.
template <class Make>
void InstantiateInBatches(benchmark::State& state, Make make) {
    BenchContent& bench = Shared();
    if (!bench.content) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    TemplateRef squad = bench.content->FindTemplate("Squad");
    World world;
    std::vector<Object*> made;
    // Room for a whole batch up front, and clear keeps it, so push_back never reallocates inside
    // the timing.
    made.reserve(kBatch);
    for (auto _ : state) {
        made.push_back(make(world, squad));
        // A last batch that is not full is left to the World's destructor: after 600 iterations,
        // 512 instances have been cleaned up here and 88 remain.
        if (made.size() == kBatch) {
            state.PauseTiming();
            for (Object* o : made) world.Destroy(o);
            made.clear();
            // One frame runs after the Destroy calls while the clock is paused, so its work on the
            // destroyed objects is not charged to the next instance.
            world.Frame(0.001f);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_InstantiateTenObjectTemplate(benchmark::State& state) {
    InstantiateInBatches(state, [](World& world, const TemplateRef& squad) {
        return world.Instantiate(squad, {1, 0, 1}, Quat::Identity());
    });
}
BENCHMARK(BM_InstantiateTenObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_BuildTenObjectTemplateDormant(benchmark::State& state) {
    // Calls Build directly instead of going through the world, so the gap to the benchmark above
    // is what Instantiate adds.
    InstantiateInBatches(state, [](World& world, const TemplateRef& squad) { return squad->Build(world); });
}
BENCHMARK(BM_BuildTenObjectTemplateDormant)->Unit(benchmark::kMicrosecond);

// LoadSceneNow: the previous copy's unload, the build and the wake of 200 objects.
void BM_LoadTwoHundredObjectScene(benchmark::State& state) {
    BenchContent& bench = Shared();
    if (!bench.content) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    World world;
    // The world gets a plain pointer; the content belongs to the static BenchContent, which
    // outlives this world.
    world.SetSceneSource(bench.content.get());
    for (auto _ : state) benchmark::DoNotOptimize(world.LoadSceneNow("Crowd"));
    // Counted after the last load, so it also shows whether earlier copies were unloaded: 20
    // squads of 10 objects make 200.
    state.counters["objects"] = static_cast<double>(world.AllObjects().size());
}
BENCHMARK(BM_LoadTwoHundredObjectScene)->Unit(benchmark::kMicrosecond);

// Reading, checking and compiling the whole folder.
void BM_LoadContentFolder(benchmark::State& state) {
    BenchContent& bench = Shared();
    for (auto _ : state) {
        std::string error;
        // The loaded result is a temporary, so freeing it is part of the measured time.
        benchmark::DoNotOptimize(Content::Load(bench.Dir(), bench.types, error));
    }
}
BENCHMARK(BM_LoadContentFolder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
