/*
 * Turns the record store into one JSON object keyed by record, with floats written in FloatJson's
 * short form.
 */
#include "app/report/records_json.h"

#include "app/report/json_numbers.h"
#include "platform/store/record_store.h"

namespace holdout {

nlohmann::json RecordsJson(const RecordStore& store) {
    nlohmann::json records = nlohmann::json::object();
    for (const RecordStore::Record& r : store.All()) {
        records[r.key] = r.isFloat ? FloatJson(r.floatValue) : nlohmann::json(r.intValue);
    }
    return records;
}

}  // namespace holdout
