#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/printable.h"

namespace holdout::fuzz {

// The rule of every message the program prints: one line, saying something. Whatever a file
// holds, a message quotes it with its control characters escaped.
inline void RequireOneLine(std::string_view line) {
    if (line.empty() || Printable(line) != line) {
        std::fprintf(stderr, "not a one-line message: %s\n", Printable(line).c_str());
        std::abort();
    }
}

// A refusal: one line a problem, each a line of its own.
inline void RequireLines(std::string_view text) {
    if (text.empty()) RequireOneLine(text);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        RequireOneLine(text.substr(start, end - start));
        start = end + 1;
    }
}

inline void RequireOneLinePerEntry(const Log& log) {
    for (const LogLine& line : log.Lines()) RequireOneLine(line.text);
}

// Splits a fuzz input at its first separator byte (one that no valid JSON text holds); a
// missing separator leaves the second part empty.
constexpr char kSeparator = '\x01';
inline std::pair<std::string_view, std::string_view> SplitInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) return {input, {}};
    return {input.substr(0, at), input.substr(at + 1)};
}

// One folder under the temporary folder ($TMPDIR) per process, made at start-up and reused by
// every run so that each run only rewrites its files; removed when the process ends.
class FuzzFolder {
public:
    explicit FuzzFolder(const char* what) {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout_fuzz_").string() + what + "_XXXXXX";
        root_ = mkdtemp(pattern.data());
        if (root_.empty()) std::abort();
        content_ = root_ / "content";
        std::filesystem::create_directories(content_);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // relative such as "clips/Fuzz.json", under the content folder.
    void Write(const std::string& relative, std::string_view text) const {
        std::filesystem::path path = content_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::filesystem::path& Content() const { return content_; }

private:
    std::filesystem::path root_, content_;
};

}  // namespace holdout::fuzz
