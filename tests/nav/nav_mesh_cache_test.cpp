// Navigation meshes kept on disk between runs: read back only when whole and built from the
// same things, built again (with one line saying why) otherwise, never a failure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "geometry.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace holdout::test {
namespace {

namespace fs = std::filesystem;

struct DiskCache : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's files. This
    // is the parent of the cache's own folder, so TearDown removes everything with it.
    fs::path folder = fs::temp_directory_path() / ("holdout-navcache-" + std::to_string(getpid()));
    // Initialized from folder, which therefore has to be declared first.
    NavMeshDiskCache disk{(folder / "holdout").string(), "content 1"};

    void SetUp() override { ClearNavMeshCache(); }
    void TearDown() override { fs::remove_all(folder); }

    // As a new run would: nothing remembered in memory.
    CachedNavMeshBuild Run(const NavMeshDiskCache& cache, const NavMeshBuildSettings& settings = {},
                           const TriangleSoup& from = GroundWithBox()) {
        ClearNavMeshCache();
        // The scene name stays the same in every run, so runs with different input compete for one
        // file instead of each getting its own.
        return BuildNavMeshCached(from, settings, cache, "Yard");
    }
    // The first entry is enough because the tests keep a single file in the folder. The folder
    // must exist by now, as the iterator throws otherwise; an empty one gives an empty path.
    fs::path File() const {
        for (const auto& entry : fs::directory_iterator(disk.folder)) return entry.path();
        return {};
    }
    std::string Bytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(DiskCache, ABuiltMeshIsReadBackByTheNextRunAndBuiltAgainWhenAnythingItCameFromChanges) {
    CachedNavMeshBuild first = Run(disk);
    ASSERT_TRUE(first.result.mesh) << first.result.error;
    EXPECT_FALSE(first.readFromDisk);
    EXPECT_EQ(first.diskProblem, "");
    ASSERT_TRUE(fs::is_regular_file(File()));

    CachedNavMeshBuild again = Run(disk);
    ASSERT_TRUE(again.result.mesh);
    EXPECT_TRUE(again.readFromDisk);
    EXPECT_EQ(again.diskProblem, "");
    // Compares the tile's bytes, since a mesh read from disk is a new object and its pointer
    // proves nothing.
    EXPECT_EQ(again.result.mesh->tile, first.result.mesh->tile);
    EXPECT_EQ(again.result.mesh->polygonCount, first.result.mesh->polygonCount);

    NavMeshBuildSettings finer;
    finer.cellSize = 0.2f;
    const NavMeshDiskCache otherContent{disk.folder, "content 2"};
    TriangleSoup twoBoxes = GroundWithBox();
    AddBox(twoBoxes, {5, 1, 5}, {1, 1, 1});
    struct Change {
        const char* what;
        std::function<CachedNavMeshBuild()> run;
    };
    // The cases share one file and run in order, so each finds what the one before it wrote. The
    // settings case, for example, meets the file left by "content 2", and the geometry case meets
    // the one built with the finer cells.
    const Change changes[] = {
        {"content", [&] { return Run(otherContent); }},
        {"settings", [&] { return Run(disk, finer); }},
        {"geometry", [&] { return Run(disk, {}, twoBoxes); }},
    };
    for (const Change& change : changes) {
        CachedNavMeshBuild built = change.run();
        ASSERT_TRUE(built.result.mesh) << change.what;
        EXPECT_FALSE(built.readFromDisk) << change.what;
        EXPECT_EQ(built.diskProblem,
                  File().string() + ": built from other geometry, settings, content or program, so it is built again")
            << change.what;
        // The same input once more: Run has emptied the memory cache, so this mesh can only come
        // from the file the rebuild just wrote over the old one.
        CachedNavMeshBuild next = change.run();
        EXPECT_TRUE(next.readFromDisk) << change.what << ": the new mesh was kept";
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(disk.folder), fs::directory_iterator()), 1) << "one file per name";
}

TEST_F(DiskCache, ADamagedFileIsBuiltAgainWithOneLineAndReplaced) {
    // Copied out, because the result that holds the mesh is a temporary and is gone after this
    // statement.
    const std::vector<unsigned char> built = Run(disk).result.mesh->tile;
    const std::string whole = Bytes();
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = whole;
    // Flips one bit in the middle and keeps the length, so a check of the file's size alone would
    // not notice it.
    flipped[whole.size() / 2] ^= 0x20;
    const Damage damages[] = {
        {"cut short", whole.substr(0, whole.size() - 9)},
        {"cut in its header", whole.substr(0, 20)},
        {"a byte changed", flipped},
        {"longer", whole + "x"},
        {"empty", ""},
        {"another file", "#!/bin/sh\necho hello\n"},
    };
    for (const Damage& damage : damages) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Run opens the file.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << damage.bytes;
        CachedNavMeshBuild read = Run(disk);
        ASSERT_TRUE(read.result.mesh) << damage.what;
        EXPECT_FALSE(read.readFromDisk) << damage.what;
        EXPECT_EQ(read.result.mesh->tile, built) << damage.what;
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the line begins with the file's path.
        EXPECT_EQ(read.diskProblem.rfind(File().string() + ": ", 0), 0u) << damage.what << ": " << read.diskProblem;
        EXPECT_NE(read.diskProblem.find(", so it is built again"), std::string::npos) << read.diskProblem;
        // Byte for byte the first file, which needs the build and the file format to be
        // repeatable. It also shows that the damaged file was replaced and not just ignored.
        EXPECT_EQ(Bytes(), whole) << damage.what << ": written again";
    }
}

TEST_F(DiskCache, AFolderThatCannotBeWrittenOnlyCostsABuild) {
    fs::create_directories(folder);
    // A plain file under the folder's name blocks creating the folder whatever the user's rights,
    // whereas a read-only folder would not stop root.
    std::ofstream(folder / "holdout") << "a file where the folder should be";
    CachedNavMeshBuild built = Run(disk);
    ASSERT_TRUE(built.result.mesh);
    EXPECT_NE(built.diskProblem.find("cannot be written"), std::string::npos) << built.diskProblem;
}

TEST_F(DiskCache, ASceneLogsTheSameLinesWhetherItsMeshIsBuiltOrReadBack) {
    struct Yard : SceneSource {
        std::vector<std::string> names{"Yard"};
        const std::vector<std::string>& SceneNames() const override { return names; }
        bool BuildScene(World& world, const std::string&) override {
            Object* floor = world.CreateDormantObject("Floor");
            // The box is 1 thick and centred at -0.5, which puts the walking surface at height 0.
            floor->SetLocalPosition({0, -0.5f, 0});
            static_cast<BoxCollider*>(AddDormantComponent<BoxCollider>(*floor))->size = {20, 1, 20};
            AddDormantComponent<NavMeshSettings>(*world.CreateDormantObject("Navigation"));
            return true;
        }
    } scenes;
    // Loads the scene in a fresh world with the memory cache emptied, so only the file on disk
    // carries over from one call to the next. The first call builds the mesh and writes the file;
    // the second finds it there.
    auto lines = [&] {
        ClearNavMeshCache();
        World world;
        world.GetLog().SetEcho(false);
        world.SetSceneSource(&scenes);
        world.Add<Physics>();
        world.Add<Navigation>().SetDiskCache(disk);
        EXPECT_TRUE(world.LoadSceneNow("Yard"));
        EXPECT_TRUE(world.Get<Navigation>().HasMesh());
        std::vector<std::string> texts;
        for (const LogLine& line : world.GetLog().Lines()) texts.push_back(line.text);
        return texts;
    };
    std::vector<std::string> built = lines();
    // Without a file the second call would build again, and the equal logs would say nothing about
    // reading back.
    ASSERT_TRUE(fs::is_regular_file(File()));
    EXPECT_EQ(lines(), built);
    // Comparing the two logs would also pass if both were empty, so the one expected line is
    // checked by itself.
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].rfind("navigation mesh built: ", 0), 0u) << built[0];
}

TEST(NavMeshDiskCacheFolder, IsTheUsersCacheFolderAsXdgSaysOrNone) {
    const char* savedCache = std::getenv("XDG_CACHE_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copies the values, since setenv and unsetenv may invalidate what getenv returned. The saved
    // pointers are used afterwards only to tell whether a variable was set.
    const std::string cache = savedCache ? savedCache : "", home = savedHome ? savedHome : "";
    struct Case {
        const char* cacheHome;  // null: unset
        const char* home;
        const char* folder;
    };
    // An absolute XDG_CACHE_HOME wins; a relative one is ignored in favour of HOME, as if it were
    // unset. With neither variable there is no folder, given as an empty string.
    const Case cases[] = {
        {"/var/cache/me", "/home/me", "/var/cache/me/holdout"},
        {nullptr, "/home/me", "/home/me/.cache/holdout"},
        {"relative/cache", "/home/me", "/home/me/.cache/holdout"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        c.cacheHome ? setenv("XDG_CACHE_HOME", c.cacheHome, 1) : unsetenv("XDG_CACHE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(NavMeshDiskCache::DefaultFolder(), c.folder) << (c.cacheHome ? c.cacheHome : "unset");
    }
    // The environment belongs to the whole process, so later tests would see the last case. The
    // loop uses EXPECT, which carries on after a failure, so this still runs.
    savedCache ? setenv("XDG_CACHE_HOME", cache.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace holdout::test
