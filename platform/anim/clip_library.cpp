/*
 * Loads a content folder's clips and state machines into two maps keyed by name, and finds them
 * again by name. Loading is all or nothing: files are read into local lists, clips first so that
 * states can be checked against them, and move into the maps only if no problem was noted.
 */
#include "platform/anim/clip_library.h"

#include <algorithm>

#include "platform/anim/clip_file.h"
#include "platform/data/json_file.h"

namespace holdout {
namespace {

// The *.json files of one folder of the content, by name.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
    // Directory order is unspecified, so sorting keeps the order of reported problems steady. With
    // an error code passed, a missing folder yields an empty range instead of an exception.
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> ClipLibrary::LoadDirectory(const std::filesystem::path& contentDir) {
    data::ContentFiles files(contentDir.string());
    std::vector<std::string> problems;
    std::vector<Clip> clips;
    for (const auto& path : JsonFiles(files.Path("clips"))) {
        std::string display = files.Display("clips/" + path.filename().string());
        clips.push_back(LoadClipFile(path, path.stem().string(), display, problems));
    }
    auto clipExists = [&](const std::string& name) {
        // Looks at clips added earlier as well as those just read. A clip that had problems is in
        // the list too, so states using it do not add a misleading "no clip named" line.
        return FindClip(name) || std::any_of(clips.begin(), clips.end(), [&](const Clip& c) { return c.name == name; });
    };
    std::vector<AnimatorController> controllers;
    for (const auto& path : JsonFiles(files.Path("animators"))) {
        std::string display = files.Display("animators/" + path.filename().string());
        controllers.push_back(LoadAnimatorFile(path, path.stem().string(), display, clipExists, problems));
    }
    if (!problems.empty()) return problems;
    for (Clip& clip : clips) Add(std::move(clip));
    for (AnimatorController& controller : controllers) Add(std::move(controller));
    return problems;
}

// A clip of the same name is replaced in place and keeps its address. ClipPlayer recognises clips
// by address and keeps the parts it resolved for their tracks, so clips must be added before
// playback starts.
void ClipLibrary::Add(Clip clip) {
    for (ClipTrack& track : clip.tracks) track.Prepare();
    std::string name = clip.name;
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

void ClipLibrary::Add(AnimatorController controller) {
    std::string name = controller.name;
    controllers_.insert_or_assign(std::move(name), std::move(controller));
}

const Clip* ClipLibrary::FindClip(std::string_view name) const {
    auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : &found->second;
}

const AnimatorController* ClipLibrary::FindController(std::string_view name) const {
    auto found = controllers_.find(name);
    return found == controllers_.end() ? nullptr : &found->second;
}

}  // namespace holdout
