#pragma once

#include <string>
#include <vector>

namespace holdout {

class RecordStore;

// `holdout records`: stores each KEY=VALUE (a value with a decimal point is a float,
// otherwise an int), then prints every record as one JSON object. Throws a CommandError with
// status 2 for a key the game does not know or a value it would not write, unless force; 1 when
// no records can be read or a value cannot be stored (a read-only file, a full disk).
void RunRecordsCommand(const std::string& dataDir, const std::vector<std::string>& assignments, bool force);

// What a command does with the data folder: reads the records only, or runs the game, which
// writes them.
enum class DataUse { Read, Write };

// The records file under dataDir (the default data folder when empty). A missing default
// folder is made with its parents; a missing --data-dir folder only when its parent exists.
// Empty, with the reason in error, when there is no such folder or, for Write, it cannot be
// written.
std::string RecordsPath(const std::string& dataDir, DataUse use, std::string& error);

}  // namespace holdout
