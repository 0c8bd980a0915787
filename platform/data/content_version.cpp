#include "platform/data/content_version.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace holdout::data {

namespace {

// FNV-1a, 64 bits: a version stamp, not a defence against forgery.
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (char c : bytes) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ULL;
        }
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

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
        std::ifstream in(dir / relative, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string name = relative.generic_string();
        // Lengths first, so that moving bytes between a name and its file changes the hash.
        hash.Add(std::to_string(name.size()) + ":" + name + std::to_string(bytes.size()) + ":");
        hash.Add(bytes);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.Value()));
    return text;
}

}  // namespace holdout::data
