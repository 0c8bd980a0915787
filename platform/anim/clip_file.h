#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/clip.h"

namespace holdout {

// Each reads and checks one file, appending every problem as "display: json.path: what was
// expected"; the result is meaningful only when none was added.
Clip LoadClipFile(const std::filesystem::path& path, const std::string& name, const std::string& display,
                  std::vector<std::string>& problems);
// clipExists tells whether a state's clip is in the library.
AnimatorController LoadAnimatorFile(const std::filesystem::path& path, const std::string& name,
                                    const std::string& display,
                                    const std::function<bool(const std::string&)>& clipExists,
                                    std::vector<std::string>& problems);

}  // namespace holdout
