/*
 * Reads and replaces whole files through C streams. A write fills a temporary file in the target's
 * folder, closes it, and only then renames it into place; a failure after the temporary is opened
 * removes it and reports the reason.
 */
#include "platform/core/file_bytes.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace holdout {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[1 << 16];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, read);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may overwrite errno.
    const int why = errno;
    std::fclose(file);
    if (!failed) return bytes;
    errno = why;
    return std::nullopt;
}

std::string WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code failure;
    std::filesystem::create_directories(path.parent_path(), failure);
    if (failure) return failure.message();
    // Unique to this process, so that runs writing the same file at once do not mix their bytes.
    const std::string aside = path.string() + "." + std::to_string(getpid()) + ".tmp";
    std::FILE* file = std::fopen(aside.c_str(), "wb");
    if (!file) return std::strerror(errno);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int writeError = errno;
    // Buffered bytes may reach the disk only on closing, so a full disk can first show here. An
    // earlier write error keeps its own reason.
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeError = errno;
    }
    // Both names are in one folder, which spares the rename from crossing file systems, where it
    // would fail.
    if (written) std::filesystem::rename(aside, path, failure);
    if (!written || failure) {
        std::error_code ignored;
        std::filesystem::remove(aside, ignored);
        return written ? failure.message() : std::strerror(writeError);
    }
    return {};
}

}  // namespace holdout
