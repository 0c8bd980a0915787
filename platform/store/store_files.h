#pragma once

#include <string>

namespace holdout {

// Renames the file at path, and its -wal and -shm companions if present, to
// path.broken-YYYYMMDD-HHMMSS (local time; -2, -3... added if that name is taken). Returns the
// new name of path, or an empty string with the cause in error; the companions go first, so a
// failure never leaves a stale log beside path for the next database to replay.
std::string MoveAside(const std::string& path, std::string& error);
// Renames only the -wal and -shm companions of path, to a name as above with -wal and -shm after
// it. Returns the log's new name, or an empty string with the cause in error.
std::string MoveLogAside(const std::string& path, std::string& error);

}  // namespace holdout
