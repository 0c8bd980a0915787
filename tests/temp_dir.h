/*
 * Gives a test a scratch folder to write text files into, and reads files back as text.
 */
#pragma once

// Scratch folders and files for tests that write them.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace holdout::test {

// A fresh folder under /tmp, removed when the value goes.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in pattern, so it needs a writable buffer;
        // on failure the path stays empty.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the original still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string Write(const std::string& name, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(path_) / name;
        // Lets name hold subfolders, as in "a/b.txt".
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }

private:
    std::string path_;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace holdout::test
