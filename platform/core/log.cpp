/*
 * Sends each line to the open file, to stderr when echo allows it, and to a bounded list in
 * memory. The queries scan that list alone, so they do not see lines already pushed out of it.
 */
#include "platform/core/log.h"

#include <algorithm>

namespace holdout {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::Write(LogLevel level, std::string text) {
    auto print = [&](std::FILE* out) {
        if (level == LogLevel::Info) {
            std::fprintf(out, "%s\n", text.c_str());
        } else {
            std::fprintf(out, "%s: %s\n", LevelName(level), text.c_str());
        }
        // Flushed per line, so what was logged before a crash is not left in the buffer.
        std::fflush(out);
    };
    if (file_) print(file_);
    if (echo_ && level >= echoLevel_) print(stderr);
    // The text is moved from here, so this must follow both prints.
    lines_.push_back({level, std::move(text)});
    if (lines_.size() > kKeptLines) {
        lines_.pop_front();
        ++dropped_;
    }
}

bool Log::Contains(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

int Log::CountAtLeast(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level >= level; }));
}

bool Log::OpenFile(const std::string& path, bool replace) {
    std::FILE* file = std::fopen(path.c_str(), replace ? "w" : "a");
    if (!file) return false;
    // The old file is closed only once the new one is open; a failed open leaves logging as it
    // was.
    if (file_) std::fclose(file_);
    file_ = file;
    return true;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace holdout
