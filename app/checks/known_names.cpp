#include "app/checks/known_names.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/data_folder.h"
#include "platform/render/textures.h"

namespace holdout {

namespace {

// The names of the folder's files that end in extension, without it, in name order; none for
// a folder that cannot be read.
std::vector<std::string> FileStems(const std::filesystem::path& folder, std::string_view extension) {
    std::vector<std::string> names;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

KnownNames GameKnownNames(const std::string& contentDir) {
    const std::filesystem::path content(contentDir);
    return {
        {FieldUse::Sound, FileStems(std::filesystem::path(DataFolder()) / "sounds", ".wav")},
        {FieldUse::Clip, FileStems(content / "clips", ".json")},
        {FieldUse::StateMachine, FileStems(content / "animators", ".json")},
        {FieldUse::Texture, TextureNames()},
    };
}

}  // namespace holdout
