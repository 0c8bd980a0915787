#pragma once

#include <string>

namespace holdout {

// A record as `holdout records --set` is given it.
struct RecordAssignment {
    std::string key;
    bool isFloat = false;
    int intValue = 0;
    float floatValue = 0;
};

// Empty when the game could have stored a: its key is one of the game's records, of the
// type and within the values the game writes. Otherwise the reason, for the user.
std::string CheckRecordValue(const RecordAssignment& a);

}  // namespace holdout
