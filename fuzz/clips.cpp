// Fuzzes an animation clip and a state machine (input: clip, separator byte, machine), saved as
// clips/Fuzz.json and animators/Fuzz.json. The library must load them or refuse them line by
// line; loaded, they must play on an object without a crash or a hang, logging single lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "platform/anim/animation.h"
#include "platform/anim/animations.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_library.h"
#include "platform/core/world.h"

namespace {

constexpr int kFrames = 60;
constexpr float kFrameSeconds = 1.0f / 60;

// The parts a clip's keys usually name: the object itself and a small hierarchy.
holdout::Object* Figure(holdout::World& world, const char* name) {
    holdout::Object* root = world.CreateDormantObject(name);
    holdout::Object* arm = world.CreateDormantObject("Arm", root);
    world.CreateDormantObject("Hand", arm);
    world.CreateDormantObject("Slide", root);
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static holdout::fuzz::FuzzFolder folder("clips");
    auto [clip, machine] = holdout::fuzz::SplitInput(data, size);
    folder.Write("clips/Fuzz.json", clip);
    folder.Write("animators/Fuzz.json", machine);

    auto library = std::make_shared<holdout::ClipLibrary>();
    std::vector<std::string> problems = library->LoadDirectory(folder.Content());
    if (!problems.empty()) {
        for (const std::string& line : problems) holdout::fuzz::RequireOneLine(line);
        return 0;
    }
    holdout::World world;
    world.GetLog().SetEcho(false);
    world.Add<holdout::Animations>().SetLibrary(library);

    holdout::Object* played = Figure(world, "Played");
    auto* animation = played->AddComponent<holdout::Animation>();
    animation->clips = {"Fuzz"};
    holdout::Object* driven = Figure(world, "Driven");
    auto* animator = driven->AddComponent<holdout::Animator>();
    animator->controller = "Fuzz";
    world.Wake(*played);
    world.Wake(*driven);
    animation->Play("Fuzz");
    for (int i = 0; i < kFrames; ++i) {
        // Walks the parameters the machines usually test through a few values.
        if (i % 10 == 0) animator->SetInteger("a", i / 10);
        if (i == 30) animation->CrossFade("Fuzz", 0.25f);
        world.Frame(kFrameSeconds);
    }
    holdout::fuzz::RequireOneLinePerEntry(world.GetLog());
    return 0;
}
