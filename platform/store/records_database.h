#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/record_store.h"

namespace holdout {

// The SQLite side of RecordStore: one connection to one database file and its prepared
// statements. It reports; RecordStore decides what to do and what to log.
class RecordsDatabase {
public:
    // Version of the file's layout, kept in PRAGMA user_version; a later build that changes
    // the layout raises it and migrates files of lower versions on open.
    static constexpr int kSchemaVersion = 1;

    enum class Outcome {
        Opened,
        ReadOnly,     // a usable records database that cannot be written here (read-only, a full
                      // disk): opened for reading
        Broken,       // the file is there but is not a usable records database
        Unavailable,  // the file cannot be opened at all (a folder in the way, permissions, locks)
    };
    struct OpenResult {
        std::unique_ptr<RecordsDatabase> database;  // set when Opened or ReadOnly
        Outcome outcome;
        std::string reason;  // why not, when not Opened
    };
    struct Value {
        bool isFloat;
        int intValue;
        float floatValue;
    };

    // Opens the file at path, checks it and, when it is new, creates the records table. Until
    // the file has passed its checks nothing is written to it, so a file found Broken is as it
    // was, beside its -wal and -shm companions.
    static OpenResult Open(const std::string& path);
    // Whether the file at path, read without the write-ahead log beside it, passes every check
    // that Open makes. Reads only; false when there is no log with something in it.
    static bool PassesWithoutItsLog(const std::string& path);
    // Null only when SQLite cannot even allocate a database.
    static std::unique_ptr<RecordsDatabase> OpenInMemory();
    ~RecordsDatabase();

    // Each returns false, with error set, when SQLite fails.
    bool Read(std::string_view key, std::optional<Value>& value, std::string& error) const;
    bool Write(std::string_view key, const Value& value, std::string& error);
    bool ReadAll(std::vector<RecordStore::Record>& records, std::string& error) const;

private:
    struct Connection;
    explicit RecordsDatabase(std::unique_ptr<Connection> connection);
    static OpenResult OpenChecked(const std::string& path);
    // notWritable: why the file cannot be opened for writing, for the reason given.
    static OpenResult OpenReadOnly(const std::string& path, const std::string& notWritable);
    static OpenResult Finish(std::unique_ptr<Connection> connection, Outcome outcome, std::string reason);

    std::unique_ptr<Connection> connection_;
};

}  // namespace holdout
