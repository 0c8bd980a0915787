#include "platform/data/content_version.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/fnv1a.h"

namespace holdout::data {

namespace {

// Every byte the file gives, none for one that cannot be read.
std::string ReadBytes(const std::filesystem::path& path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[1 << 16];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, read);
        std::fclose(file);
    }
    return bytes;
}

}  // namespace

std::string ContentVersion(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) {
            files.push_back(it->path().lexically_relative(dir));
        }
    }
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    for (const std::filesystem::path& relative : files) {
        const std::string bytes = ReadBytes(dir / relative);
        std::string name = relative.generic_string();
        // Lengths first, so that moving bytes between a name and its file changes the hash.
        hash.Add(std::to_string(name.size()) + ":" + name + std::to_string(bytes.size()) + ":");
        hash.Add(bytes);
    }
    return hash.Hex();
}

}  // namespace holdout::data
