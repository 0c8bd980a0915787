#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>

namespace holdout {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log: lines are kept (tests and the run summary read them), written to a file
// once one is opened, and echoed to stderr while echo is on (from echoLevel up). The file gets
// every line; memory keeps the latest kKeptLines.
class Log {
public:
    static constexpr size_t kKeptLines = 10000;

    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
    void Write(LogLevel level, std::string text);

    const std::deque<LogLine>& Lines() const { return lines_; }
    size_t DroppedLines() const { return dropped_; }  // oldest lines no longer kept
    bool Contains(const std::string& text) const;
    int CountAtLeast(LogLevel level) const;

    // Write to this file from now on, after what it holds or, with replace, in its place.
    // Returns false if it cannot be opened.
    bool OpenFile(const std::string& path, bool replace = false);
    void SetEcho(bool echo) { echo_ = echo; }
    void SetEchoLevel(LogLevel least) { echoLevel_ = least; }

private:
    std::deque<LogLine> lines_;
    size_t dropped_ = 0;
    std::FILE* file_ = nullptr;
    bool echo_ = true;
    LogLevel echoLevel_ = LogLevel::Info;
};

const char* LevelName(LogLevel level);

}  // namespace holdout
