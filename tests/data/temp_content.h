#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace holdout::test {

// A content folder under a fresh directory in /tmp, removed again at the end of the test.
// It is named "content", so error lines read "content/scenes/...".
class TempContent {
public:
    TempContent() {
        char pattern[] = "/tmp/holdout_data_XXXXXX";
        root_ = mkdtemp(pattern);
        dir_ = root_ / "content";
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates");
    }
    ~TempContent() { std::filesystem::remove_all(root_); }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& relative, const std::string& text) const { std::ofstream(dir_ / relative) << text; }
    void Remove(const std::string& relative) const { std::filesystem::remove(dir_ / relative); }
    std::string Dir() const { return dir_.string(); }

private:
    std::filesystem::path root_;
    std::filesystem::path dir_;
};

}  // namespace holdout::test
