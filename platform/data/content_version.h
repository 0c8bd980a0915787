#pragma once

#include <filesystem>
#include <string>

namespace holdout::data {

// The content's version: 16 hex digits of a hash of every JSON file under dir (scenes,
// templates, clips, the build list), taken with its path relative to dir. Any change to what
// the game loads changes it; files the game does not read (notes, READMEs) do not count.
// An unreadable folder or file counts as absent.
std::string ContentVersion(const std::filesystem::path& dir);

}  // namespace holdout::data
