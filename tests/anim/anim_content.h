#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/anim/animations.h"
#include "platform/anim/clip_library.h"
#include "platform/core/world.h"

namespace holdout::test {

// A content folder of its own under the temp dir, removed afterwards.
class TempContent {
public:
    TempContent() {
        static std::atomic<int> next{0};
        root_ = std::filesystem::temp_directory_path() /
                ("holdout_anim_" + std::to_string(getpid()) + "_" + std::to_string(next++));
        dir_ = root_ / "content";
        std::filesystem::create_directories(dir_);
    }
    ~TempContent() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // relativePath such as "clips/Fire.json".
    void Write(const std::string& relativePath, const std::string& text) const {
        std::filesystem::path path = dir_ / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path root_, dir_;
};

// A world whose animation service uses the clips and state machines written to content.
struct AnimatedWorld : ::testing::Test {
    TempContent content;
    World world;
    AnimatedWorld() { world.Add<Animations>(); }

    void UseContent() {
        auto library = std::make_shared<ClipLibrary>();
        std::vector<std::string> problems = library->LoadDirectory(content.Dir());
        ASSERT_TRUE(problems.empty()) << problems.front();
        world.Get<Animations>().SetLibrary(library);
        world.GetLog().SetEcho(false);
    }

    // A dormant object, so that components get their fields set before they wake.
    Object* Dormant(const std::string& name, Object* parent = nullptr) {
        return world.CreateDormantObject(name, parent);
    }

    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
};

}  // namespace holdout::test
