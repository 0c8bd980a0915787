// The player's damage tint as `holdout play` draws it over the Survival arena.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "holdout_process.h"

namespace holdout::test {
namespace {

// Builds a copy of the content whose player starts hurt, plays it offscreen for a moment, saves a
// screenshot and samples single pixels of it. Red has to lead both other channels by more than 60
// to count as tint: 200, 130, 130 does, while 200, 150, 100 does not, as 200 is not above 210. The
// corners must pass and the middle must fail, so a tint over the whole screen is caught as well as
// none.
struct Rgb {
    int r, g, b;
    bool Reddish() const { return r > g + 60 && r > b + 60; }
};

// The game's content with one more scene: the Survival arena whose player has taken 80 of
// health in hits.
std::string HurtContent(const TempDir& dir) {
    namespace fs = std::filesystem;
    const fs::path content = fs::path(dir.Path()) / "content";
    fs::copy(HOLDOUT_CONTENT_DIR, content, fs::copy_options::recursive);
    nlohmann::json player = nlohmann::json::parse(ReadAll(HOLDOUT_CONTENT_DIR "/templates/FPSPlayer.json"));
    for (nlohmann::json& component : player["components"]) {
        if (component["type"] == "PlayerHealth") component["currentHealth"] = 20;
    }
    // A template of its own, so the other scenes keep the healthy player.
    std::ofstream(content / "templates/HurtPlayer.json") << player.dump();
    nlohmann::json arena = nlohmann::json::parse(ReadAll(HOLDOUT_CONTENT_DIR "/scenes/Arena.json"));
    for (nlohmann::json& object : arena["objects"]) {
        if (object.value("template", "") == "FPSPlayer") object["template"] = "HurtPlayer";
    }
    std::ofstream(content / "scenes/HurtArena.json") << arena.dump();
    nlohmann::json build = nlohmann::json::parse(ReadAll(HOLDOUT_CONTENT_DIR "/build.json"));
    // The scene must be in the build's list for --scene to accept it.
    build["scenes"].push_back("HurtArena");
    std::ofstream(content / "build.json") << build.dump();
    return content.string();
}

TEST(DamageTintScreenshot, AHurtPlayerSeesRedAtTheScreensEdgesAndTheArenaInTheMiddle) {
    PlayOffscreen();
    TempDir dir;
    const std::string content = HurtContent(dir);
    const std::string shot = dir.Path() + "/hurt.png";
    HoldoutRun run = RunHoldout({"--content", content, "play", "--scene", "HurtArena", "--data-dir", dir.Path(),
                                 "--width", "400", "--height", "240", "--screenshot", shot, "--after", "0.5"});
    ASSERT_EQ(run.status, 0) << run.err;

    int width = 0, height = 0, channels = 0;
    // The last argument asks for three channels whatever the file holds, which the offsets below
    // rely on.
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(pixels) << "no readable PNG at " << shot;
    // Rows follow each other without gaps: in a picture 400 wide, pixel 2,2 starts at byte (2 *
    // 400 + 2) * 3 = 2406.
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    // Two pixels in from each edge, taken from the picture's real size.
    for (auto [x, y] : {std::pair{2, 2}, {width - 3, 2}, {2, height - 3}, {width - 3, height - 3}}) {
        EXPECT_TRUE(at(x, y).Reddish()) << "corner " << x << "," << y;
    }
    // Sky above the horizon and grass below it, clear of the crosshair.
    EXPECT_FALSE(at(width / 2, height / 4).Reddish());
    // At a height of 240 the two samples are rows 60 and 144.
    EXPECT_FALSE(at(width / 2, height * 3 / 5).Reddish());
    stbi_image_free(pixels);
}

}  // namespace
}  // namespace holdout::test
