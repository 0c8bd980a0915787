#include "platform/core/file_bytes.h"

#include <cerrno>
#include <cstdio>

namespace holdout {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[1 << 16];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, read);
    const bool failed = std::ferror(file) != 0;
    const int why = errno;
    std::fclose(file);
    if (!failed) return bytes;
    errno = why;
    return std::nullopt;
}

}  // namespace holdout
