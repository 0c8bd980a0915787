// Game code meets libraries only through the engine: it includes standard headers and our own,
// never SDL, Bullet, Detour, SQLite, GL or JSON. (Includes against the arrows between game
// folders, and of game headers from the engine, already fail to build.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace holdout::test {
namespace {

namespace fs = std::filesystem;

// Every include of the sources under folder that the rule refuses, as "file:line: include".
std::vector<std::string> RefusedIncludes(const fs::path& folder) {
    // Standard headers have neither an extension nor a folder; our own start with their layer.
    const std::regex angle(R"re(^\s*#\s*include\s*<([^>]*)>)re");
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]*)")re");
    std::vector<std::string> refused;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            bool bad = false;
            if (std::regex_search(line, match, angle)) {
                bad = match[1].str().find_first_of("./") != std::string::npos;
            } else if (std::regex_search(line, match, quoted)) {
                const std::string header = match[1].str();
                bad = header.rfind("game/", 0) != 0 && header.rfind("platform/", 0) != 0;
            }
            if (bad) refused.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    return refused;
}

TEST(GameSeam, GameCodeIncludesNoLibraryHeader) {
    const fs::path game = fs::path(HOLDOUT_SOURCE_DIR) / "game";
    ASSERT_TRUE(fs::is_directory(game));
    for (const std::string& include : RefusedIncludes(game)) ADD_FAILURE() << include;
}

TEST(GameSeam, RuleRefusesLibraryAndAppHeaders) {
    const fs::path folder = fs::temp_directory_path() / "holdout_seam_test";
    fs::create_directories(folder);
    std::ofstream(folder / "bad.cpp") << "#include <vector>\n#include <SDL.h>\n#include <bullet/btBulletCollisionCommon.h>\n"
                                         "#include \"app/sim.h\"\n#include \"game/flow/game_menu.h\"\n";
    const std::vector<std::string> refused = RefusedIncludes(folder);
    fs::remove_all(folder);
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_NE(refused[0].find("SDL.h"), std::string::npos);
    EXPECT_NE(refused[2].find("app/sim.h"), std::string::npos);
}

}  // namespace
}  // namespace holdout::test
