#pragma once

#include <optional>
#include <string>

namespace holdout {

class Content;

// Whether name, given to option (e.g. "--scene"), is a scene of the build; when not, error
// says so and lists the build's scenes.
bool IsBuildScene(const Content& content, const std::string& option, const std::string& name, std::string& error);

// The scene a run starts in: the requested one, else build index 0. Empty, with the line for
// the user in error, when the requested name is not a scene of the build.
std::string ChooseStartScene(const Content& content, const std::optional<std::string>& requested, std::string& error);

}  // namespace holdout
