#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace holdout {

// Every byte of the file, or nothing when it cannot be opened or read through; errno then
// says why.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace holdout
