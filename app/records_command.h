#pragma once

#include <string>
#include <vector>

namespace holdout {

class RecordStore;

// `holdout records`: stores each KEY=VALUE (a value with a decimal point is a float,
// otherwise an int), then prints every record as one JSON object. Returns the exit status:
// 1, with one line, when a value cannot be stored (no usable file, a read-only one, a full disk).
int RunRecordsCommand(const std::string& dataDir, const std::vector<std::string>& assignments);

// The records file under dataDir (the default data folder when empty), the folder made if
// missing; empty, with the reason in error, when there is no usable folder.
std::string RecordsPath(const std::string& dataDir, std::string& error);

}  // namespace holdout
