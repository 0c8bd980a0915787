// Fuzzes a scene file and a template file (input: scene, separator byte, template). Whatever
// they hold, loading must either refuse them with one line a problem or give content whose scene runs,
// logging nothing but single lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_content.h"
#include "app/type_registration.h"
#include "fuzz_files.h"
#include "platform/core/world.h"

namespace {

constexpr int kFrames = 60;
constexpr float kFrameSeconds = 1.0f / 60;

// The game's own templates sit beside the fuzzed one ("Fuzz"), so that the game's scenes, the
// seeds, load and run as they are.
holdout::fuzz::FuzzFolder& Folder() {
    static holdout::fuzz::FuzzFolder folder("content");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    holdout::RegisterAllTypes();
    const holdout::fuzz::FuzzFolder& folder = Folder();
    std::filesystem::create_directories(folder.Content() / "templates");
    std::filesystem::path gameTemplates = std::filesystem::path(HOLDOUT_CONTENT_DIR) / "templates";
    for (const auto& entry : std::filesystem::directory_iterator(gameTemplates)) {
        std::filesystem::copy_file(entry.path(), folder.Content() / "templates" / entry.path().filename());
    }
    folder.Write("build.json", R"({"scenes": ["Fuzz"]})");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [scene, templateText] = holdout::fuzz::SplitInput(data, size);
    const holdout::fuzz::FuzzFolder& folder = Folder();
    folder.Write("scenes/Fuzz.json", scene);
    folder.Write("templates/Fuzz.json", templateText);

    std::string error;
    std::unique_ptr<holdout::GameContent> content = holdout::LoadGameContent(folder.Content().string(), error);
    if (!content) {
        holdout::fuzz::RequireLines(error);
        return 0;
    }
    holdout::World world(1);
    world.GetLog().SetEcho(false);
    holdout::SetUpGameWorld(world, *content, ":memory:");
    if (!world.LoadSceneNow("Fuzz")) std::abort();
    for (int i = 0; i < kFrames && !world.QuitRequested(); ++i) world.Frame(kFrameSeconds);
    holdout::fuzz::RequireOneLinePerEntry(world.GetLog());
    return 0;
}
