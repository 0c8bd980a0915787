// Fuzzes a --script file: it must parse or be refused with one line, and a script that parses
// must play against a world without a crash, whatever its times, names and values, its error
// (a missing button) and every log line one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_files.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/script.h"
#include "platform/input/script_source.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace {

constexpr int kFrames = 30;
constexpr float kFrameSeconds = 1.0f / 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    holdout::ScriptParseResult parsed = holdout::ParseScript(text, "fuzz.json");
    if (!parsed.Ok()) {
        holdout::fuzz::RequireOneLine(parsed.error);
        return 0;
    }
    holdout::World world;
    world.GetLog().SetEcho(false);
    world.CreateObject("Button")->AddComponent<holdout::Button>();
    world.CreateObject("Slider")->AddComponent<holdout::Slider>();
    holdout::Input& input = world.Add<holdout::Input>();
    auto& script = input.AddSource(std::make_unique<holdout::ScriptSource>(world, std::move(parsed.script)));
    for (int i = 0; i < kFrames; ++i) world.Frame(kFrameSeconds);
    if (script.Error()) holdout::fuzz::RequireOneLine(*script.Error());
    holdout::fuzz::RequireOneLinePerEntry(world.GetLog());
    return 0;
}
