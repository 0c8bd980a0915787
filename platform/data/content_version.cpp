/*
 * Hashes the JSON files under a folder in two passes: a walk that gathers their relative paths,
 * then a run over the sorted paths that feeds names, lengths and bytes into one hash.
 */
#include "platform/data/content_version.h"

#include <algorithm>
#include <vector>

#include "platform/core/file_bytes.h"
#include "platform/core/fnv1a.h"

namespace holdout::data {

std::string ContentVersion(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) {
            files.push_back(it->path().lexically_relative(dir));
        }
    }
    // A directory walk has no fixed order; unsorted, the same files could give different hashes.
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    for (const std::filesystem::path& relative : files) {
        const std::string bytes = ReadFileBytes(dir / relative).value_or(std::string());
        // Forward slashes on every platform, so the separator does not change the hash.
        std::string name = relative.generic_string();
        // Lengths first, so that moving bytes between a name and its file changes the hash.
        hash.Add(std::to_string(name.size()) + ":" + name + std::to_string(bytes.size()) + ":");
        hash.Add(bytes);
    }
    return hash.Hex();
}

}  // namespace holdout::data
