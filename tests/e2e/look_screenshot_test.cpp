// The game's look as `holdout play` draws it offscreen, read back from its screenshots: the HUD's
// text over the arena, a ground that shows a texture, and guns that leave the crosshair clear
// when aimed.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "holdout_process.h"

namespace holdout::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return r + g + b; }
    int DistanceTo(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb At(int x, int y) const {
        const unsigned char* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
    // Pixels of the rect, given in fractions of the screen, that pass.
    int Count(double x0, double y0, double x1, double y1, const std::function<bool(Rgb)>& pass) const {
        int count = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) count += pass(At(x, y));
        }
        return count;
    }
};

constexpr int kWidth = 640;
constexpr int kHeight = 360;
const Rgb kMagenta{255, 0, 255};

// A copy of the game's content in dir, for changes made to its files.
class ContentCopy {
public:
    explicit ContentCopy(const TempDir& dir) : root_(fs::path(dir.Path()) / "content") {
        fs::copy(HOLDOUT_CONTENT_DIR, root_, fs::copy_options::recursive);
    }
    const fs::path& Root() const { return root_; }
    void Edit(const std::string& file, const std::function<void(Json&)>& change) const {
        Json json = Json::parse(ReadAll((root_ / file).string()));
        change(json);
        std::ofstream(root_ / file) << json.dump();
    }

private:
    fs::path root_;
};

// Every object of a scene or template file, its children too, depth first.
void EachObject(Json& object, const std::function<void(Json&)>& visit) {
    visit(object);
    if (object.contains("children")) {
        for (Json& child : object["children"]) EachObject(child, visit);
    }
}
void EachObjectOfFile(Json& file, const std::function<void(Json&)>& visit) {
    if (file.contains("objects")) {
        for (Json& object : file["objects"]) EachObject(object, visit);
    } else {
        EachObject(file, visit);
    }
}

// The scene after seconds of game time, as `holdout play` saves it, with no one playing.
Screenshot Play(const TempDir& dir, const fs::path& content, const std::string& scene, double seconds) {
    PlayOffscreen();
    const std::string shot = dir.Path() + "/" + scene + ".png";
    HoldoutRun run = RunHoldout({"--content", content.string(), "play", "--scene", scene, "--data-dir", dir.Path(),
                                 "--width", std::to_string(kWidth), "--height", std::to_string(kHeight), "--screenshot",
                                 shot, "--after", std::to_string(seconds)});
    EXPECT_EQ(run.status, 0) << run.err;
    Screenshot screenshot;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &screenshot.width, &screenshot.height, &channels, 3);
    EXPECT_TRUE(pixels) << "no readable PNG at " << shot;
    if (pixels) {
        screenshot.rgb.assign(pixels, pixels + static_cast<size_t>(screenshot.width) * screenshot.height * 3);
        stbi_image_free(pixels);
    }
    return screenshot;
}

TEST(LookScreenshot, TheHudsTextShowsOverTheArena) {
    TempDir dir;
    ContentCopy withText(dir);
    Screenshot shown = Play(dir, withText.Root(), "Arena", 0.5);
    TempDir otherDir;
    ContentCopy withoutText(otherDir);
    withoutText.Edit("templates/ArenaHud.json", [](Json& hud) {
        EachObjectOfFile(hud, [](Json& object) {
            if (!object.contains("components")) return;
            for (Json& component : object["components"]) {
                if (component["type"] == "Text") component["color"] = {1, 1, 1, 0};
            }
        });
    });
    Screenshot blank = Play(otherDir, withoutText.Root(), "Arena", 0.5);
    ASSERT_EQ(shown.rgb.size(), blank.rgb.size());
    // The scores top left and the ammunition bottom right, drawn over the 3D view.
    auto differs = [&](double x0, double y0, double x1, double y1) {
        int count = 0;
        for (int y = static_cast<int>(y0 * kHeight); y < static_cast<int>(y1 * kHeight); ++y) {
            for (int x = static_cast<int>(x0 * kWidth); x < static_cast<int>(x1 * kWidth); ++x) {
                count += shown.At(x, y).DistanceTo(blank.At(x, y)) > 90;
            }
        }
        return count;
    };
    EXPECT_GT(differs(0, 0, 0.3, 0.2), 150) << "the scores";
    EXPECT_GT(differs(0.65, 0.8, 0.9, 1), 100) << "the ammunition";
}

// The held weapons' renderers, every part of each, changed.
void EachWeaponRenderer(const ContentCopy& content, const std::function<void(Json&)>& change) {
    for (const char* weapon : {"Pistolet", "Bita", "Kalash", "Mp5", "Shotgun"}) {
        content.Edit(std::string("templates/") + weapon + ".json", [&](Json& file) {
            EachObjectOfFile(file, [&](Json& object) {
                if (!object.contains("components")) return;
                for (Json& component : object["components"]) {
                    if (component["type"] == "Renderer") change(component);
                }
            });
        });
    }
}

TEST(LookScreenshot, TheGroundBeforeThePlayerShowsATextureNotFlatColours) {
    TempDir dir;
    ContentCopy content(dir);
    EachWeaponRenderer(content, [](Json& renderer) { renderer["enabled"] = false; });
    for (const char* scene : {"Arena", "ArenaDefense", "ArenaLevels"}) {
        SCOPED_TRACE(scene);
        Screenshot shot = Play(dir, content.Root(), scene, 0.5);
        // The lower third between the stick and the buttons: neighbouring pixels differ by a
        // few levels on a texture, by next to nothing on flat colour.
        const int x0 = static_cast<int>(0.3 * kWidth), x1 = static_cast<int>(0.68 * kWidth);
        double steps = 0;
        int pairs = 0;
        for (int y = static_cast<int>(0.7 * kHeight); y < static_cast<int>(0.97 * kHeight); ++y) {
            for (int x = x0; x + 1 < x1; ++x, ++pairs) {
                steps += std::abs(shot.At(x, y).Brightness() - shot.At(x + 1, y).Brightness());
            }
        }
        EXPECT_GT(steps / pairs, 1.0);
    }
}

// Each gun held aimed, as the zoom button leaves it: the holder in its aiming position and the
// camera zoomed in. The guns are drawn in flat magenta, which nothing else in the arena is.
TEST(LookScreenshot, AimedNoGunCoversTheCrosshairsNeighbourhood) {
    for (const char* gun : {"Pistolet", "Kalash", "Mp5", "Shotgun"}) {
        SCOPED_TRACE(gun);
        TempDir dir;
        ContentCopy content(dir);
        EachWeaponRenderer(content, [](Json& renderer) {
            renderer["color"] = {1, 0, 1};
            renderer["unlit"] = true;
            renderer.erase("material");
        });
        content.Edit("templates/FPSPlayer.json", [&](Json& player) {
            EachObjectOfFile(player, [&](Json& object) {
                const std::string name = object.value("name", "");
                if (object.contains("template")) object["active"] = name == gun;
                if (!object.contains("components")) return;
                for (Json& component : object["components"]) {
                    if (component["type"] == "WeaponSmouth1") component["enableZoom"] = true;
                    if (component["type"] == "Camera") component["fieldOfView"] = 40;
                }
            });
        });
        Screenshot shot = Play(dir, content.Root(), "Arena", 1.5);
        auto magenta = [](Rgb p) { return p.DistanceTo(kMagenta) < 60; };
        EXPECT_GT(shot.Count(0, 0, 1, 1, magenta), 500) << "the gun is in view";
        // The target's place: a square round the crosshair, its half side in screen heights, with
        // the sights lined up below it and no part of the gun inside.
        const double half = 0.06;
        EXPECT_EQ(
            shot.Count(0.5 - half * kHeight / kWidth, 0.5 - half, 0.5 + half * kHeight / kWidth, 0.5 + half, magenta),
            0);
    }
}

}  // namespace
}  // namespace holdout::test
