#include "platform/store/records_database.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/printable.h"

namespace holdout {
namespace {

constexpr const char* kReadOnlyHere = "the file or its folder is read-only";

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Leaves a statement ready for its next use and, for reads, ends its read transaction so
// that checkpoints are not held up.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Anything other than an int or a float (a value put there by another tool) reads as absent.
std::optional<RecordsDatabase::Value> ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 stored = sqlite3_column_int64(statement, column);
            if (stored < INT_MIN || stored > INT_MAX) return std::nullopt;
            return RecordsDatabase::Value{false, static_cast<int>(stored), 0};
        }
        case SQLITE_FLOAT: {
            double stored = sqlite3_column_double(statement, column);
            if (std::isfinite(stored) && std::fabs(stored) > FLT_MAX) return std::nullopt;
            return RecordsDatabase::Value{true, 0, static_cast<float>(stored)};
        }
        default: return std::nullopt;
    }
}

// The key is bound, never spliced into the SQL; it lives until the statement is reset.
void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
}

int Execute(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

// Runs a one-row query and keeps its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (result != SQLITE_OK) return result;
    result = sqlite3_step(raw);
    if (result == SQLITE_ROW) {
        const unsigned char* column = sqlite3_column_text(raw, 0);
        text = column ? reinterpret_cast<const char*>(column) : "";
        return SQLITE_OK;
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

int QueryInt(sqlite3* db, const char* sql, int& value) {
    std::string text;
    int result = QueryText(db, sql, text);
    value = std::atoi(text.c_str());
    return result;
}

// SQLite may change a file it opens (it drops a log it cannot use, for one), so a file that
// plainly is not a database is refused before SQLite sees it. An empty file is a new database;
// one that cannot be read is left for SQLite to report.
bool LooksLikeDatabase(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3";  // with its NUL: the file's first 16 bytes
    std::ifstream file(path, std::ios::binary);
    if (!file) return true;
    char header[sizeof kHeader] = {};
    file.read(header, sizeof header);
    return file.gcount() == 0 || (file.gcount() == sizeof header && std::memcmp(header, kHeader, sizeof header) == 0);
}

bool IsBrokenFile(int result) {
    int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Why the file cannot be written by this process, though it may well be readable: a read-only
// file or folder, or a full (or failing) disk, where SQLite cannot even make its -shm file. Empty
// for any other failure.
std::string WhyNotWritable(sqlite3* db, int result) {
    int primary = result & 0xff;
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM) return kReadOnlyHere;
    if (primary != SQLITE_FULL && primary != SQLITE_IOERR) return {};
    std::string why = Printable(sqlite3_errmsg(db));
    if (int number = sqlite3_system_errno(db)) why += ": " + Printable(std::strerror(number));
    return why;
}

RecordsDatabase::OpenResult Failure(RecordsDatabase::Outcome outcome, std::string reason) {
    return {nullptr, outcome, std::move(reason)};
}

RecordsDatabase::OpenResult SqliteFailure(sqlite3* db, int result, const std::string& what) {
    return Failure(IsBrokenFile(result) ? RecordsDatabase::Outcome::Broken : RecordsDatabase::Outcome::Unavailable,
                   what + " (" + Printable(sqlite3_errmsg(db)) + ")");
}

// Only reads: whether db holds a records database of a layout this build knows (version set)
// or nothing yet (version 0). Null when it does; result keeps SQLite's code of a failed read.
std::optional<RecordsDatabase::OpenResult> Inspect(sqlite3* db, int& version, int& result) {
    std::string text;
    if ((result = QueryText(db, "PRAGMA quick_check(1)", text)) != SQLITE_OK) {
        return SqliteFailure(db, result, "cannot be read");
    }
    if (text != "ok") {
        return Failure(RecordsDatabase::Outcome::Broken, "failed its integrity check (" + Printable(text) + ")");
    }
    int tables = 0;
    int recordTables = 0;
    if ((result = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (result = QueryInt(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", tables)) != SQLITE_OK ||
        (result = QueryInt(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'records'",
                           recordTables)) != SQLITE_OK) {
        return SqliteFailure(db, result, "cannot be read");
    }
    if (version == 0 && tables > 0) return Failure(RecordsDatabase::Outcome::Broken, "holds another program's tables");
    if (version < 0 || version > RecordsDatabase::kSchemaVersion) {
        return Failure(RecordsDatabase::Outcome::Broken, "has layout version " + std::to_string(version) +
                                                             ", which this build cannot read (a newer game's file?)");
    }
    if (version != 0 && recordTables == 0) return Failure(RecordsDatabase::Outcome::Broken, "has no records table");
    return std::nullopt;
}

// SQLite's URI for path, opened for reading only. As immutable it needs no lock and no -shm
// file, so it reads in a folder this process cannot write, but it reads the file without its
// write-ahead log.
std::string ReadOnlyUri(const std::string& path, bool immutable) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-_.~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

// Whether a log with something in it lies beside path (a full disk leaves an empty one behind a
// failed open).
bool HasLog(const std::string& path) {
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(path + "-wal", failure);
    return !failure && size > 0;
}

}  // namespace

struct RecordsDatabase::Connection {
    sqlite3* db = nullptr;
    Statement read;
    Statement write;
    Statement readAll;

    ~Connection() {
        read.reset();
        write.reset();
        readAll.reset();
        sqlite3_close(db);
    }
};

RecordsDatabase::RecordsDatabase(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

RecordsDatabase::~RecordsDatabase() = default;

RecordsDatabase::OpenResult RecordsDatabase::Open(const std::string& path) {
    if (!LooksLikeDatabase(path)) return Failure(Outcome::Broken, "is not an SQLite database");
    return OpenChecked(path);
}

bool RecordsDatabase::PassesWithoutItsLog(const std::string& path) {
    if (!HasLog(path)) return false;
    auto connection = std::make_unique<Connection>();
    if (sqlite3_open_v2(ReadOnlyUri(path, true).c_str(), &connection->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        return false;
    }
    int version = 0;
    int result = SQLITE_OK;
    if (Inspect(connection->db, version, result)) return false;
    return version == 0 || Finish(std::move(connection), Outcome::Opened, {}).database != nullptr;
}

std::unique_ptr<RecordsDatabase> RecordsDatabase::OpenInMemory() { return OpenChecked(":memory:").database; }

RecordsDatabase::OpenResult RecordsDatabase::OpenChecked(const std::string& path) {
    auto connection = std::make_unique<Connection>();
    int result = sqlite3_open_v2(path.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3* db = connection->db;
    if (result != SQLITE_OK) return SqliteFailure(db, result, "cannot be opened");
    // Until the file is known to be ours, closing must not checkpoint a log into it: a stale or
    // foreign -wal would rewrite the very file that is then moved aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) return OpenReadOnly(path, kReadOnlyHere);
    sqlite3_busy_timeout(db, RecordStore::kLockWaitMilliseconds);

    int version = 0;
    if (std::optional<OpenResult> refused = Inspect(db, version, result)) {
        std::string notWritable = WhyNotWritable(db, result);
        return notWritable.empty() ? std::move(*refused) : OpenReadOnly(path, notWritable);
    }
    if (version == 0) {
        // IMMEDIATE and IF NOT EXISTS: two processes creating the file at once both succeed.
        result = Execute(db,
                         "BEGIN IMMEDIATE; "
                         "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY NOT NULL, value NOT NULL); "
                         "PRAGMA user_version = " +
                             std::to_string(kSchemaVersion) + "; COMMIT;");
        if (std::string notWritable = WhyNotWritable(db, result); !notWritable.empty()) {
            return OpenReadOnly(path, notWritable);
        }
        if (result != SQLITE_OK) return SqliteFailure(db, result, "cannot be initialised");
    }
    OpenResult opened = Finish(std::move(connection), Outcome::Opened, {});
    if (!opened.database) return opened;

    // In memory the journal mode stays "memory"; no log to keep there.
    std::string mode;
    if ((result = QueryText(db, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) {
        if (std::string notWritable = WhyNotWritable(db, result); !notWritable.empty()) {
            return OpenReadOnly(path, notWritable);
        }
        return SqliteFailure(db, result, "cannot be switched to its write-ahead log");
    }
    // FULL syncs the log on every commit, so a record survives a power cut as well as a
    // killed process (NORMAL would only survive the kill). Writes come a handful at a time at
    // the end of a match, where the extra fraction of a millisecond each costs nothing.
    if ((result = Execute(db, "PRAGMA synchronous = FULL")) != SQLITE_OK) {
        return SqliteFailure(db, result, "cannot be set up");
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return opened;
}

RecordsDatabase::OpenResult RecordsDatabase::OpenReadOnly(const std::string& path, const std::string& notWritable) {
    auto connection = std::make_unique<Connection>();
    int result = sqlite3_open_v2(ReadOnlyUri(path, !HasLog(path)).c_str(), &connection->db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3* db = connection->db;
    if (result != SQLITE_OK) {
        return SqliteFailure(db, result, "cannot be written here and cannot be opened for reading");
    }
    sqlite3_busy_timeout(db, RecordStore::kLockWaitMilliseconds);
    int version = 0;
    if (std::optional<OpenResult> refused = Inspect(db, version, result)) {
        if (refused->outcome == Outcome::Unavailable) refused->reason = "cannot be written here and " + refused->reason;
        return std::move(*refused);
    }
    const std::string reason = "cannot be written here (" + notWritable + ")";
    if (version == 0) {
        // Nothing stored yet: no table to read, so an empty one in memory stands in.
        std::unique_ptr<RecordsDatabase> empty = OpenInMemory();
        if (!empty) {
            return Failure(Outcome::Unavailable, "cannot be written here and no memory is left to stand in for it");
        }
        return {std::move(empty), Outcome::ReadOnly, reason};
    }
    return Finish(std::move(connection), Outcome::ReadOnly, reason);
}

RecordsDatabase::OpenResult RecordsDatabase::Finish(std::unique_ptr<Connection> connection, Outcome outcome,
                                                    std::string reason) {
    struct {
        Statement& statement;
        const char* sql;
    } statements[] = {
        {connection->read, "SELECT value FROM records WHERE key = ?1"},
        {connection->write,
         "INSERT INTO records (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {connection->readAll, "SELECT key, value FROM records ORDER BY key"},
    };
    sqlite3* db = connection->db;
    for (auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        int result = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        if ((result & 0xff) == SQLITE_ERROR) {
            return Failure(Outcome::Broken,
                           "has a records table of another layout (" + Printable(sqlite3_errmsg(db)) + ")");
        }
        if (result != SQLITE_OK) return SqliteFailure(db, result, "cannot be read");
    }
    return {std::unique_ptr<RecordsDatabase>(new RecordsDatabase(std::move(connection))), outcome, std::move(reason)};
}

bool RecordsDatabase::Read(std::string_view key, std::optional<Value>& value, std::string& error) const {
    sqlite3_stmt* statement = connection_->read.get();
    StatementUse use(statement);
    BindKey(statement, key);
    int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
        value = ColumnValue(statement, 0);
        return true;
    }
    value.reset();
    if (result == SQLITE_DONE) return true;
    error = Printable(sqlite3_errmsg(connection_->db));
    return false;
}

bool RecordsDatabase::Write(std::string_view key, const Value& value, std::string& error) {
    sqlite3_stmt* statement = connection_->write.get();
    StatementUse use(statement);
    BindKey(statement, key);
    if (value.isFloat) {
        sqlite3_bind_double(statement, 2, value.floatValue);
    } else {
        sqlite3_bind_int(statement, 2, value.intValue);
    }
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    error = Printable(sqlite3_errmsg(connection_->db));
    return false;
}

bool RecordsDatabase::ReadAll(std::vector<RecordStore::Record>& records, std::string& error) const {
    sqlite3_stmt* statement = connection_->readAll.get();
    StatementUse use(statement);
    records.clear();
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        std::optional<Value> value = ColumnValue(statement, 1);
        if (!value) continue;
        const unsigned char* key = sqlite3_column_text(statement, 0);
        records.push_back(
            {key ? reinterpret_cast<const char*>(key) : "", value->isFloat, value->intValue, value->floatValue});
    }
    if (result == SQLITE_DONE) return true;
    error = Printable(sqlite3_errmsg(connection_->db));
    return false;
}

}  // namespace holdout
