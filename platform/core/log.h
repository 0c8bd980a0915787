#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace holdout {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log: every line is kept (tests and the run summary read them) and echoed to a
// sink, stderr by default or a file.
class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
    void Write(LogLevel level, std::string text);

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    int CountAtLeast(LogLevel level) const;

    // Echo to this file from now on (appended). Returns false if it cannot be opened.
    bool OpenFile(const std::string& path);
    void SetEcho(bool echo) { echo_ = echo; }

private:
    std::vector<LogLine> lines_;
    std::FILE* file_ = nullptr;
    bool echo_ = true;
};

const char* LevelName(LogLevel level);

}  // namespace holdout
