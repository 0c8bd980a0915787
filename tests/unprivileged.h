#pragma once

// Runs a piece of a test as a user who cannot write files that are not theirs: root, which the
// test may well run as, writes to read-only files regardless.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace holdout::test {

// The child's exit status when it cannot give up root.
constexpr int kCannotDropRoot = 77;

// Runs body in a child process, as "nobody" when the test runs as root. Returns the child's
// exit status: 0 when body saw no failure.
inline int RunUnprivileged(const std::function<void()>& body) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(kCannotDropRoot);
        }
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace holdout::test
