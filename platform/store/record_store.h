#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/system.h"

namespace holdout {

class Log;
class RecordsDatabase;

// The persistent key-value store: named 32-bit ints and single-precision floats, each read
// with a default. Every write is on disk when the call returns. A file that cannot be used is
// moved aside and replaced by a fresh one, unless it is only the write-ahead log beside it that
// spoils it: then only the log is moved aside. A file that cannot be written (read-only, a full
// disk) is read, and what this run changes is kept in memory only; if no file can be used at
// all the records live in memory for this run. A write that cannot be saved (a lock held past
// kLockWaitMilliseconds, a full disk) is kept in memory, so the game goes on with it, and saved
// with the next write that can be, or at SaveBeforeExit. Problems go to the log, one line for a
// run of failures; no call throws.
//
// The file may hold other tables (the game-service client's, through its own connection), but
// this store owns the file's format: open it here before anything else creates tables in it,
// since a database holding only unknown tables is taken for a foreign file and moved aside.
class RecordStore : public System {
public:
    static constexpr std::string_view kFileName = "records.db";
    // How long every connection to the records file waits for another's lock before it fails.
    static constexpr int kLockWaitMilliseconds = 5000;

    struct Record {
        std::string key;
        bool isFloat;
        int intValue;      // meaningful when !isFloat
        float floatValue;  // meaningful when isFloat
    };

    // Opens or creates the database at path. Its folder must exist (see EnsureDirectory).
    RecordStore(Log& log, std::string path);
    // Records kept in memory only, by request: for tests and replays, which must not touch the
    // player's file. (A file store that falls back to memory says so in the log.)
    explicit RecordStore(World& world);
    ~RecordStore() override;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // A key stored with the other type reads as absent.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    // A key holds one value: setting it replaces the old one whatever its type. True when the
    // value went into the store's database; false when it is kept for this run only.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);  // NaN is refused with a warning
    bool HasKey(std::string_view key) const;
    std::vector<Record> All() const;  // sorted by key

    const std::string& Path() const { return path_; }  // as given; empty for the in-memory store
    // False when writes cannot reach the file: read-only, or fallen back to memory.
    bool IsPersistent() const { return persistent_; }
    bool IsReadOnly() const { return readOnly_; }  // the file is read, but not written
    // The end of a run: tries once more to save the writes kept in memory. False, with one line
    // in the log naming them, when some cannot be.
    bool SaveBeforeExit();

    // Why the latest writes were not saved (read-only, no file, a failed write); empty while
    // they are.
    const std::string& NotSavedReason() const { return notSaved_; }

    // $XDG_DATA_HOME/holdout, else $HOME/.local/share/holdout; empty if neither is set.
    static std::string DefaultDataDirectory();
    // Creates dir and its parents if missing. False, with a message in error, if dir is not
    // a folder afterwards.
    static bool EnsureDirectory(const std::string& dir, std::string& error);

private:
    void FallBackToMemory(const std::string& why);
    bool Write(const Record& record);
    bool Save(const Record& record, std::string& error);
    // Saves what unsaved_ holds, up to the first failure. True when nothing is left unsaved.
    bool SaveUnsaved();
    const Record* Unsaved(std::string_view key) const;
    // The database; the in-memory one asked for is opened on first use, as many worlds (those
    // that only check a scene) never read a record.
    RecordsDatabase* Database() const;

    Log& log_;
    std::string path_;
    bool persistent_ = false;
    bool readOnly_ = false;
    std::string location_ = "memory";                    // where the records live, for log lines
    mutable std::unique_ptr<RecordsDatabase> database_;  // null only if even memory failed
    mutable bool memoryPending_ = false;                 // in memory by request, not opened yet
    // Writes that did not reach the database, read in their place for the rest of the run.
    std::map<std::string, Record, std::less<>> unsaved_;
    std::string notSaved_;
};

}  // namespace holdout
