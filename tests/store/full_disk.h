#pragma once

// Runs a piece of a test on a file system of its own that the test can fill up: a small tmpfs
// mounted in a mount namespace of a child process, so nothing outside the child sees it.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace holdout::test {

// The child's exit status when it cannot mount a file system of its own.
constexpr int kCannotMount = 77;

namespace full_disk {

inline bool WriteProcFile(const std::string& path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    return static_cast<bool>(file.flush());
}

// As root a mount namespace is enough; otherwise a user namespace makes this process root in it.
inline bool EnterOwnMounts() {
    if (unshare(CLONE_NEWNS) == 0) return true;
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

}  // namespace full_disk

// Fills the file system that folder is on with one file, filler, until a write fails.
inline void FillUp(const std::string& folder) {
    std::FILE* file = std::fopen((folder + "/filler").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
    }
    // What is left is smaller than a block: fill it a byte at a time.
    while (std::fputc('x', file) != EOF && std::fflush(file) == 0) {
    }
    std::fclose(file);
}

// Runs body(folder) in a child process, folder being the mount point of a fresh 256 KiB tmpfs.
// Returns the child's exit status: 0 when body saw no failure, kCannotMount when no file system
// could be mounted here.
inline int RunOnSmallDisk(const std::string& folder, const std::function<void(const std::string&)>& body) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (!full_disk::EnterOwnMounts() || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("holdout-test", folder.c_str(), "tmpfs", 0, "size=256k") != 0) {
            _exit(kCannotMount);
        }
        body(folder);
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace holdout::test
