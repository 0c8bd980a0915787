#pragma once

#include <optional>
#include <string>

namespace holdout {

class Content;

// The scene a run starts in: the requested one, else build index 0. Empty, with a line for
// the user in error (beginning with command, e.g. "holdout play"), when the name is a path
// or not a scene of the build.
std::string ChooseStartScene(const Content& content, const std::optional<std::string>& requested,
                             const std::string& contentDir, const std::string& command, std::string& error);

}  // namespace holdout
