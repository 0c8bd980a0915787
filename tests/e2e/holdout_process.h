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

// As on the build machine: SDL draws offscreen. A sanitized build's child would report Mesa's
// few leaked bytes at exit (see render/asan_options.cpp).
inline void PlayOffscreen() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    std::string options = sanitizerOptions && *sanitizerOptions ? std::string(sanitizerOptions) + ":" : "";
    if (options.find("detect_leaks=0") == std::string::npos) {
        setenv("ASAN_OPTIONS", (options + "detect_leaks=0").c_str(), 1);
    }
}

// Runs HOLDOUT_BINARY with args; stdout and stderr are captured through files in scratch.
inline HoldoutRun RunHoldout(const std::vector<std::string>& args) {
    TempDir scratch;
    std::string command = ShellQuote(HOLDOUT_BINARY);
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
