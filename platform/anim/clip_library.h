#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/clip.h"

namespace holdout {

// Every clip and state machine of the game, by name. Built once at start-up, read-only after.
class ClipLibrary {
public:
    // Reads contentDir/clips/*.json and contentDir/animators/*.json (a missing folder holds
    // nothing). Returns one line per problem, "content/clips/Fire.json: keys[2].time: expected
    // a number", files named as the content loader names them; on any problem nothing is added.
    std::vector<std::string> LoadDirectory(const std::filesystem::path& contentDir);

    void Add(Clip clip);
    void Add(AnimatorController controller);

    const Clip* FindClip(std::string_view name) const;
    const AnimatorController* FindController(std::string_view name) const;

private:
    std::map<std::string, Clip, std::less<>> clips_;
    std::map<std::string, AnimatorController, std::less<>> controllers_;
};

}  // namespace holdout
