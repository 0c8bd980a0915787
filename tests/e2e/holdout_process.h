#pragma once

// Runs the built `holdout` command for end-to-end tests and reads back what it printed.
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "temp_dir.h"

namespace holdout::test {

struct HoldoutRun {
    int status = -1;
    std::string out;
    std::string err;
    nlohmann::json Json() const { return nlohmann::json::parse(out, nullptr, false); }
};

inline std::string ShellQuote(const std::string& s) {
    std::string quoted = "'";
    for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// As on the build machine: SDL draws offscreen. A sanitized build's program would look for
// leaks as it ends, all but the GL driver's (app/sanitize); here it does not, since under a
// loaded machine LeakSanitizer's own thread was seen to crash among the driver's threads.
inline void PlayOffscreen() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    std::string options = sanitizerOptions && *sanitizerOptions ? std::string(sanitizerOptions) + ":" : "";
    if (options.find("detect_leaks=0") == std::string::npos) {
        setenv("ASAN_OPTIONS", (options + "detect_leaks=0").c_str(), 1);
    }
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
