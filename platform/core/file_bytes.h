#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace holdout {

// Every byte of the file, or nothing when it cannot be opened or read through; errno then
// says why.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Writes bytes beside the file, then renames them over it, making its folder first: a reader
// sees the old file or the new one, never half of one, and runs writing the same file at once
// do not mix their bytes. Empty when written, else why not.
std::string WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace holdout
