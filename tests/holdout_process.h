#pragma once

// Runs the built `holdout` command for end-to-end tests and reads back what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace holdout::test {

struct HoldoutRun {
    int status = -1;
    std::string out;
    std::string err;
    nlohmann::json Json() const { return nlohmann::json::parse(out, nullptr, false); }
};

// A fresh folder under /tmp, removed when the value goes.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string Write(const std::string& name, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(path_) / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }

private:
    std::string path_;
};

inline std::string ShellQuote(const std::string& s) {
    std::string quoted = "'";
    for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// XDG_CACHE_HOME as the test program found it, before any test could set it.
inline const std::string kUsersCacheHome = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";

// The cache folder of every run: the test program's own, never the user's, unless a test has
// set XDG_CACHE_HOME to one of its own.
inline std::string CacheHomeForRuns() {
    static const TempDir own;
    const char* set = std::getenv("XDG_CACHE_HOME");
    return set && set != kUsersCacheHome ? set : own.Path();
}

// Runs HOLDOUT_BINARY with args; stdout and stderr are captured through files in scratch.
inline HoldoutRun RunHoldout(const std::vector<std::string>& args) {
    TempDir scratch;
    std::string command = "XDG_CACHE_HOME=" + ShellQuote(CacheHomeForRuns()) + " " + ShellQuote(HOLDOUT_BINARY);
    for (const std::string& a : args) command.append(" ").append(ShellQuote(a));
    std::string outFile = scratch.Path() + "/out", errFile = scratch.Path() + "/err";
    command += " >" + ShellQuote(outFile) + " 2>" + ShellQuote(errFile);
    HoldoutRun run;
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(outFile);
    run.err = ReadAll(errFile);
    return run;
}

}  // namespace holdout::test
