#pragma once

#include <nlohmann/json.hpp>

namespace holdout {

class RecordStore;

// Every stored record as {key: value}.
nlohmann::json RecordsJson(const RecordStore& store);

}  // namespace holdout
