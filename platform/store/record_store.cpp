#include "platform/store/record_store.h"

#include <cmath>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/records_database.h"
#include "platform/store/store_files.h"

namespace holdout {
namespace {

// Built in place: GCC 12 at -O3 takes "\"" + std::string(key) for an overlapping copy.
std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

// Failures are logged and read as absent, so the caller goes on with its default.
std::optional<RecordsDatabase::Value> Read(const RecordsDatabase* database, Log& log, const std::string& location,
                                           std::string_view key) {
    std::optional<RecordsDatabase::Value> value;
    std::string error;
    if (database && !database->Read(key, value, error)) {
        log.Error("Records: cannot read " + Quoted(key) + " from " + location + " (" + error + "); using the default");
    }
    return value;
}

void Write(RecordsDatabase* database, Log& log, const std::string& location, std::string_view key,
           const RecordsDatabase::Value& value) {
    std::string error;
    if (database && !database->Write(key, value, error)) {
        log.Error("Records: cannot save " + Quoted(key) + " to " + location + " (" + error + ")");
    }
}

}  // namespace

RecordStore::RecordStore(Log& log, std::string path) : log_(log), path_(std::move(path)) {
    RecordsDatabase::OpenResult opened = RecordsDatabase::Open(path_);
    if (opened.outcome == RecordsDatabase::Outcome::Broken) {
        std::string error;
        std::string movedTo = MoveAside(path_, error);
        if (movedTo.empty()) {
            FallBackToMemory("Records file " + path_ + " " + opened.reason + " and cannot be moved aside (" + error +
                             ")");
            return;
        }
        log_.Warning("Records file " + path_ + " " + opened.reason + "; moved it to " + movedTo +
                     " and started a new one, so every record is back to its default");
        opened = RecordsDatabase::Open(path_);
    }
    if (opened.outcome != RecordsDatabase::Outcome::Opened) {
        FallBackToMemory("Records file " + path_ + " " + opened.reason);
        return;
    }
    database_ = std::move(opened.database);
    persistent_ = true;
    location_ = path_;
}

RecordStore::RecordStore(World& world) : log_(world.GetLog()) {
    log_.Info("Records: kept in memory for this run; nothing is saved");
    database_ = RecordsDatabase::OpenInMemory();
}

RecordStore::~RecordStore() = default;

void RecordStore::FallBackToMemory(const std::string& why) {
    log_.Error(why + "; records are kept in memory for this run and will not be saved");
    database_ = RecordsDatabase::OpenInMemory();
}

int RecordStore::GetInt(std::string_view key, int defaultValue) const {
    std::optional<RecordsDatabase::Value> value = Read(database_.get(), log_, location_, key);
    return value && !value->isFloat ? value->intValue : defaultValue;
}

float RecordStore::GetFloat(std::string_view key, float defaultValue) const {
    std::optional<RecordsDatabase::Value> value = Read(database_.get(), log_, location_, key);
    return value && value->isFloat ? value->floatValue : defaultValue;
}

bool RecordStore::HasKey(std::string_view key) const {
    return Read(database_.get(), log_, location_, key).has_value();
}

void RecordStore::SetInt(std::string_view key, int value) {
    Write(database_.get(), log_, location_, key, {false, value, 0});
}

void RecordStore::SetFloat(std::string_view key, float value) {
    // SQLite would store NaN as NULL.
    if (std::isnan(value)) {
        log_.Warning("Records: not saving " + Quoted(key) + ": the value is not a number");
        return;
    }
    Write(database_.get(), log_, location_, key, {true, 0, value});
}

std::vector<RecordStore::Record> RecordStore::All() const {
    std::vector<Record> records;
    std::string error;
    if (database_ && !database_->ReadAll(records, error)) {
        log_.Error("Records: cannot list the records of " + location_ + " (" + error + ")");
    }
    return records;
}

}  // namespace holdout
