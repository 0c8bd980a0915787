/*
 * Keeps int and float records by key in a database, with a map of changes that could not be
 * written. The constructor settles where records live: the file, the file read-only, a new file
 * after a broken one is moved aside, or memory. Reads look in unsaved_ before the database, so a
 * failed write is still visible in this run. A write that succeeds also retries the waiting ones,
 * and SaveBeforeExit makes the last attempt.
 */
#include "platform/store/record_store.h"

#include <cmath>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/printable.h"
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
    // A null database reads as absent without a log line.
    if (database && !database->Read(key, value, error)) {
        log.Error("Records: cannot read " + Quoted(key) + " from " + location + " (" + error + "); using the default");
    }
    return value;
}

}  // namespace

RecordStore::RecordStore(Log& log, std::string path) : log_(log), path_(std::move(path)) {
    const std::string shown = "Records file " + Printable(path_);
    RecordsDatabase::OpenResult opened = RecordsDatabase::Open(path_);
    // A log left by another database (or broken on its own) must not cost the file its records.
    if (opened.outcome == RecordsDatabase::Outcome::Broken && RecordsDatabase::PassesWithoutItsLog(path_)) {
        std::string error;
        // An empty name means the log could not be moved; the outcome is then still Broken and the
        // whole file is moved aside below.
        if (std::string logMovedTo = MoveLogAside(path_, error); !logMovedTo.empty()) {
            log_.Warning(shown + " " + opened.reason +
                         " when read with the write-ahead log beside it, but not without: " + "moved the log to " +
                         Printable(logMovedTo) + " and kept the file");
            opened = RecordsDatabase::Open(path_);
        }
    }
    // Also reached when the second open, without the log, finds the file broken again.
    if (opened.outcome == RecordsDatabase::Outcome::Broken) {
        std::string error;
        std::string movedTo = MoveAside(path_, error);
        if (movedTo.empty()) {
            FallBackToMemory(shown + " " + opened.reason + " and cannot be moved aside (" + error + ")");
            return;
        }
        log_.Warning(shown + " " + opened.reason + "; moved it to " + Printable(movedTo) +
                     " and started a new one, so every record is back to its default");
        opened = RecordsDatabase::Open(path_);
    }
    if (opened.outcome == RecordsDatabase::Outcome::ReadOnly) {
        // persistent_ is not set here, and Save refuses while readOnly_ is, so changes collect in
        // unsaved_.
        database_ = std::move(opened.database);
        readOnly_ = true;
        location_ = Printable(path_);
        notSaved_ = shown + " " + opened.reason;
        log_.Warning(notSaved_ + "; its records are read, but what this run changes will not be kept");
        return;
    }
    // Also catches a new file that could not be opened after the broken one was moved.
    if (opened.outcome != RecordsDatabase::Outcome::Opened) {
        FallBackToMemory(shown + " " + opened.reason);
        return;
    }
    database_ = std::move(opened.database);
    persistent_ = true;
    location_ = Printable(path_);
}

// Opens nothing yet; Database() creates the memory database when a record is first read or
// written.
RecordStore::RecordStore(World& world) : log_(world.GetLog()), memoryPending_(true) {}

RecordStore::~RecordStore() = default;

// Keeps the reason in notSaved_ and goes on with a database in memory. persistent_ is not set, so
// SaveUnsaved makes no attempt later.
void RecordStore::FallBackToMemory(const std::string& why) {
    notSaved_ = why;
    log_.Error(why + "; records are kept in memory for this run and will not be saved");
    database_ = RecordsDatabase::OpenInMemory();
}

RecordsDatabase* RecordStore::Database() const {
    if (memoryPending_) {
        memoryPending_ = false;
        database_ = RecordsDatabase::OpenInMemory();
    }
    return database_.get();
}

const RecordStore::Record* RecordStore::Unsaved(std::string_view key) const {
    auto found = unsaved_.find(key);
    return found == unsaved_.end() ? nullptr : &found->second;
}

int RecordStore::GetInt(std::string_view key, int defaultValue) const {
    // An unsaved change hides the older value in the database. A record of the other type counts
    // as absent: with 2.5 stored as a float, GetInt with default 7 returns 7.
    if (const Record* unsaved = Unsaved(key)) return unsaved->isFloat ? defaultValue : unsaved->intValue;
    std::optional<RecordsDatabase::Value> value = Read(Database(), log_, location_, key);
    return value && !value->isFloat ? value->intValue : defaultValue;
}

float RecordStore::GetFloat(std::string_view key, float defaultValue) const {
    if (const Record* unsaved = Unsaved(key)) return unsaved->isFloat ? unsaved->floatValue : defaultValue;
    std::optional<RecordsDatabase::Value> value = Read(Database(), log_, location_, key);
    return value && value->isFloat ? value->floatValue : defaultValue;
}

bool RecordStore::HasKey(std::string_view key) const {
    // A record of either type counts, so this can be true while GetInt or GetFloat still returns
    // its default.
    return Unsaved(key) || Read(Database(), log_, location_, key).has_value();
}

bool RecordStore::SetInt(std::string_view key, int value) { return Write({std::string(key), false, value, 0}); }

bool RecordStore::SetFloat(std::string_view key, float value) {
    // SQLite would store NaN as NULL.
    if (std::isnan(value)) {
        log_.Warning("Records: not saving " + Quoted(key) + ": the value is not a number");
        return false;
    }
    return Write({std::string(key), true, 0, value});
}

bool RecordStore::Save(const Record& record, std::string& error) {
    // Set beforehand because a missing database ends the && before Write can give a reason.
    error = "no database";
    return Database() && !readOnly_ &&
           database_->Write(record.key, {record.isFloat, record.intValue, record.floatValue}, error);
}

// Tries the database at once and falls back to unsaved_. False means the value was not stored,
// though the getters return it for the rest of the run.
bool RecordStore::Write(const Record& record) {
    std::string error;
    if (Save(record, error)) {
        // This must come before SaveUnsaved, which would otherwise write an older waiting value
        // for the same key over the new one.
        unsaved_.erase(record.key);
        // An empty reason lets the next run of failures be logged again. Without a writable file
        // the reason stands, even though writes to memory succeed.
        if (persistent_) notSaved_.clear();
        SaveUnsaved();  // saving works again
        return true;
    }
    // One line for a run of failures (a full disk fails every write until space is freed).
    if (persistent_ && notSaved_.empty()) {
        notSaved_ = "cannot save " + Quoted(record.key) + " to " + location_ + " (" + error + ")";
        log_.Error("Records: " + notSaved_ +
                   "; changes are kept in memory and saved once saving works again, in this run");
    }
    // A newer value replaces the one already waiting for this key, so at most one write per key is
    // owed.
    unsaved_.insert_or_assign(record.key, record);
    return false;
}

bool RecordStore::SaveUnsaved() {
    if (!persistent_) return unsaved_.empty();
    size_t saved = 0;
    std::string error;
    // In key order, up to the first failure: a lock still held is waited for once, not per key.
    while (!unsaved_.empty() && Save(unsaved_.begin()->second, error)) {
        // An entry leaves the map only after it is written. With three waiting and the second
        // failing, one is removed, two stay and the result is false.
        unsaved_.erase(unsaved_.begin());
        ++saved;
    }
    if (saved > 0 && unsaved_.empty()) {
        log_.Info("Records: saved to " + location_ + " the " + std::to_string(saved) +
                  (saved == 1 ? " change" : " changes") + " kept in memory");
    }
    return unsaved_.empty();
}

bool RecordStore::SaveBeforeExit() {
    // Without a writable file there is nothing to retry, so this returns true and lists no keys.
    if (!persistent_ || SaveUnsaved()) return true;
    std::string keys;
    for (const auto& [key, record] : unsaved_) keys += (keys.empty() ? "" : ", ") + Quoted(key);
    log_.Error("Records: not saved to " + location_ + ", so lost as the program ends: " + keys);
    return false;
}

std::vector<RecordStore::Record> RecordStore::All() const {
    std::vector<Record> stored;
    std::string error;
    if (Database() && !database_->ReadAll(stored, error)) {
        log_.Error("Records: cannot list the records of " + location_ + " (" + error + ")");
    }
    if (unsaved_.empty()) return stored;
    // Joins both sources in key order, with the unsaved value winning: 5 stored and 8 unsaved
    // under one key give a single record of 8.
    std::map<std::string, Record, std::less<>> merged;
    // The pair builds its key first, so record.key is copied before the record is moved from.
    for (Record& record : stored) merged.emplace(record.key, std::move(record));
    for (const auto& [key, record] : unsaved_) merged.insert_or_assign(key, record);
    std::vector<Record> records;
    for (auto& [key, record] : merged) records.push_back(std::move(record));
    return records;
}

}  // namespace holdout
