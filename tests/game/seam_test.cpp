// Game code meets libraries only through the engine: it includes standard headers and our own,
// never SDL, Bullet, Detour, SQLite, GL or JSON. (Includes against the arrows between game
// folders, and of game headers from the engine, already fail to build.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace holdout::test {
namespace {

namespace fs = std::filesystem;

// Every include of the sources under folder that the rule refuses, as "file:line: include".
// The header named by an include line, with its opening bracket or quote; empty otherwise.
std::string IncludedHeader(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    at = line.find_first_of("<\"", at + 7);
    if (at == std::string::npos) return {};
    const size_t end = line.find(line[at] == '<' ? '>' : '"', at + 1);
    return end == std::string::npos ? std::string{} : line.substr(at, end - at);
}

// Every include of the sources under folder that the rule refuses, as "file:line: include".
std::vector<std::string> RefusedIncludes(const fs::path& folder) {
    std::vector<std::string> refused;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string header = IncludedHeader(line);
            if (header.empty()) continue;
            // Standard headers have neither an extension nor a folder; our own start with their layer.
            const std::string name = header.substr(1);
            const bool bad = header[0] == '<' ? name.find_first_of("./") != std::string::npos
                                              : name.rfind("game/", 0) != 0 && name.rfind("platform/", 0) != 0;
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
