// Game code meets libraries only through the engine: it includes standard headers and our own,
// never SDL, Bullet, Detour, SQLite, GL or JSON. (Includes against the arrows between game
// folders, and of game headers from the engine, already fail to build.) And the engine holds
// no game word: no name of the game's controls, menu buttons, scenes, objects, tags or
// component types appears in its sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/controls.h"
#include "game/flow/menu_buttons.h"
#include "game/flow/scene_names.h"
#include "game/register_types.h"
#include "platform/core/type_description.h"

namespace holdout::test {
namespace {

namespace fs = std::filesystem;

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

// Each line of the sources under folder, with its place as "file:line".
template <class Visit>
void ForEachSourceLine(const fs::path& folder, Visit visit) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".h" && path.extension() != ".cpp") continue;
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            visit(path.string() + ":" + std::to_string(number), line);
        }
    }
}

// Every include of the sources under folder that the rule refuses, as "file:line: include".
std::vector<std::string> RefusedIncludes(const fs::path& folder) {
    std::vector<std::string> refused;
    ForEachSourceLine(folder, [&](const std::string& place, const std::string& line) {
        const std::string header = IncludedHeader(line);
        if (header.empty()) return;
        // Standard headers have neither an extension nor a folder; our own start with their layer.
        const std::string name = header.substr(1);
        const bool bad = header[0] == '<' ? name.find_first_of("./") != std::string::npos
                                          : name.rfind("game/", 0) != 0 && name.rfind("platform/", 0) != 0;
        if (bad) refused.push_back(place + ": " + line);
    });
    return refused;
}

// The game's words, from the game's own tables: its controls, the menu buttons keys reach,
// the scene, object and tag names code looks up, and the names of its component types.
std::vector<std::string> GameWords() {
    std::vector<std::string> words;
    for (std::string_view name : controls::kAll) words.emplace_back(name);
    for (std::string_view name : menu_buttons::kAll) words.emplace_back(name);
    using namespace scene_names;
    for (std::string_view name :
         {kStartScene, kModeScene, kArena, kArenaDefense, kArenaLevels, kResultsScene, kFPSPlayer, kPlayerWeapons,
          kTerrain, kGate, kBita, kPistolet, kKalash, kMp5, kShotgun, kPlayerTag, kEnemyTag}) {
        words.emplace_back(name);
    }
    TypeRegistry game;
    RegisterGameTypes(game);
    for (const std::string& name : game.Names()) words.push_back(name);
    return words;
}

// Every place under folder that spells one of words as a string ("PauseGame", with its
// quotes), comments too, as "file:line: word".
std::vector<std::string> QuotedWords(const fs::path& folder, const std::vector<std::string>& words) {
    std::vector<std::string> found;
    ForEachSourceLine(folder, [&](const std::string& place, const std::string& line) {
        for (const std::string& word : words) {
            if (line.find('"' + word + '"') != std::string::npos) found.push_back(place + ": " + word);
        }
    });
    return found;
}

TEST(GameSeam, TheEngineHoldsNoGameWord) {
    const fs::path platform = fs::path(HOLDOUT_SOURCE_DIR) / "platform";
    ASSERT_TRUE(fs::is_directory(platform));
    const std::vector<std::string> words = GameWords();
    ASSERT_GT(words.size(), 40u);
    for (const std::string& place : QuotedWords(platform, words)) ADD_FAILURE() << place;
}

TEST(GameSeam, GameWordRuleFindsAWordInCodeAndComments) {
    const fs::path folder = fs::temp_directory_path() / "holdout_seam_words_test";
    fs::create_directories(folder);
    std::ofstream(folder / "bad.h") << "// held, e.g. \"AttackButton\"\nconst char* k = \"PauseGame\";\n"
                                       "const char* fine = \"Pause\"; // PauseGame unquoted\n";
    const std::vector<std::string> found = QuotedWords(folder, GameWords());
    fs::remove_all(folder);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find("bad.h:1: AttackButton"), std::string::npos);
    EXPECT_NE(found[1].find("bad.h:2: PauseGame"), std::string::npos);
}

TEST(GameSeam, GameCodeIncludesNoLibraryHeader) {
    const fs::path game = fs::path(HOLDOUT_SOURCE_DIR) / "game";
    ASSERT_TRUE(fs::is_directory(game));
    for (const std::string& include : RefusedIncludes(game)) ADD_FAILURE() << include;
}

TEST(GameSeam, RuleRefusesLibraryAndAppHeaders) {
    const fs::path folder = fs::temp_directory_path() / "holdout_seam_test";
    fs::create_directories(folder);
    std::ofstream(folder / "bad.cpp")
        << "#include <vector>\n#include <SDL.h>\n#include <bullet/btBulletCollisionCommon.h>\n"
           "#include \"app/sim.h\"\n#include \"game/flow/game_menu.h\"\n";
    const std::vector<std::string> refused = RefusedIncludes(folder);
    fs::remove_all(folder);
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_NE(refused[0].find("SDL.h"), std::string::npos);
    EXPECT_NE(refused[2].find("app/sim.h"), std::string::npos);
}

}  // namespace
}  // namespace holdout::test
