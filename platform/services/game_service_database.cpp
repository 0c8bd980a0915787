/*
 * Keeps scores and achievement progress in two SQLite tables. Open prepares the connection, the
 * tables and four statements that are reused for the object's life, and hands out an object only
 * if all of that worked. Each operation wraps its statement in a Step, binds values, steps it and
 * leaves it reset for the next use.
 */
#include "platform/services/game_service_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "platform/store/record_store.h"

namespace holdout {
namespace {

// IF NOT EXISTS lets this run at every open. The integer primary key grows as rows are added, so
// sorting by it gives the order of reports.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS leaderboard_scores("
    "  id INTEGER PRIMARY KEY, board TEXT NOT NULL, score INTEGER NOT NULL,"
    "  reported_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, progress REAL NOT NULL);";
constexpr const char* kInsertScore = "INSERT INTO leaderboard_scores(board, score, reported_at) VALUES(?1, ?2, ?3)";
// With 40 stored, a report of 25 leaves 40 and one of 60 makes it 60.
constexpr const char* kRaiseProgress =
    "INSERT INTO achievements(id, progress) VALUES(?1, ?2)"
    " ON CONFLICT(id) DO UPDATE SET progress = max(progress, excluded.progress)";
// ReadAll depends on the sort by board: it starts a new group whenever the identifier changes.
constexpr const char* kSelectScores = "SELECT board, score, reported_at FROM leaderboard_scores ORDER BY board, id";
constexpr const char* kSelectAchievements = "SELECT id, progress FROM achievements ORDER BY id";

// Resets on every exit, so a statement is never left mid-step.
class Step {
public:
    explicit Step(sqlite3_stmt* statement) : statement_(statement) {}
    ~Step() {
        // A reset ends the statement's current run but keeps its bound values, so those are
        // cleared separately.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    int Next() { return sqlite3_step(statement_); }

private:
    sqlite3_stmt* statement_;
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The length is passed because a string_view need not end in a null byte; SQLITE_TRANSIENT
    // makes SQLite take its own copy.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // SQLite gives a null pointer for a NULL column, and a std::string must not be built from one.
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

struct GameServiceDatabase::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* insertScore = nullptr;
    sqlite3_stmt* raiseProgress = nullptr;
    sqlite3_stmt* selectScores = nullptr;
    sqlite3_stmt* selectAchievements = nullptr;

    ~Connection() {
        // Statements go first, since sqlite3_close refuses a connection that still has some.
        // Finalizing a null one does nothing, which covers an Open that failed halfway.
        for (sqlite3_stmt* s : {insertScore, raiseProgress, selectScores, selectAchievements}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    // SQLite leaves the handle null when it cannot allocate one.
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

std::unique_ptr<GameServiceDatabase> GameServiceDatabase::Open(const std::string& path, std::string& error,
                                                               bool& locked) {
    auto connection = std::make_unique<Connection>();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // The order matters: the busy timeout is set first so that the later steps wait for a lock,
    // and the tables must exist before statements naming them can be prepared. Stopping at the
    // first failure keeps the connection's last error on the real cause.
    bool ready = sqlite3_open_v2(path.c_str(), &connection->db, flags, nullptr) == SQLITE_OK &&
                 sqlite3_busy_timeout(connection->db, RecordStore::kLockWaitMilliseconds) == SQLITE_OK &&
                 sqlite3_exec(connection->db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                              nullptr) == SQLITE_OK &&
                 sqlite3_exec(connection->db, kCreateTables, nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto [sql, statement] :
         {std::pair{kInsertScore, &connection->insertScore}, std::pair{kRaiseProgress, &connection->raiseProgress},
          std::pair{kSelectScores, &connection->selectScores},
          std::pair{kSelectAchievements, &connection->selectAchievements}}) {
        ready = ready &&
                sqlite3_prepare_v3(connection->db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    }
    if (!ready) {
        error = connection->Error();
        // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, which is
        // SQLITE_BUSY.
        const int primary = sqlite3_errcode(connection->db) & 0xff;
        locked = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        return nullptr;
    }
    return std::unique_ptr<GameServiceDatabase>(new GameServiceDatabase(std::move(connection)));
}

GameServiceDatabase::GameServiceDatabase(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

GameServiceDatabase::~GameServiceDatabase() = default;

bool GameServiceDatabase::AddScore(std::string_view board, int64_t score, int64_t reportedAt, std::string& error) {
    sqlite3_stmt* s = connection_->insertScore;
    Step step(s);
    BindText(s, 1, board);
    sqlite3_bind_int64(s, 2, score);
    sqlite3_bind_int64(s, 3, reportedAt);
    if (step.Next() == SQLITE_DONE) return true;
    error = connection_->Error();
    return false;
}

bool GameServiceDatabase::RaiseProgress(std::string_view achievement, double progress, std::string& error) {
    sqlite3_stmt* s = connection_->raiseProgress;
    Step step(s);
    BindText(s, 1, achievement);
    sqlite3_bind_double(s, 2, progress);
    if (step.Next() == SQLITE_DONE) return true;
    error = connection_->Error();
    return false;
}

bool GameServiceDatabase::ReadAll(GameServiceRecords& records, std::string& error) const {
    records = {};
    {
        sqlite3_stmt* s = connection_->selectScores;
        Step step(s);
        int rc;
        while ((rc = step.Next()) == SQLITE_ROW) {
            std::string board = ColumnText(s, 0);
            LeaderboardEntry entry{sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2)};
            // Rows (a, 10), (a, 30), (b, 5) give board a with two entries and best 30, then board
            // b. best starts from the board's first score, so a board holding just -5 has best -5,
            // not 0.
            if (records.leaderboards.empty() || records.leaderboards.back().id != board) {
                records.leaderboards.push_back({std::move(board), entry.score, {}});
            }
            Leaderboard& leaderboard = records.leaderboards.back();
            leaderboard.best = std::max(leaderboard.best, entry.score);
            leaderboard.entries.push_back(entry);
        }
        // The loop also ends on an error, and records then holds the rows read so far.
        if (rc != SQLITE_DONE) {
            error = connection_->Error();
            return false;
        }
    }
    sqlite3_stmt* s = connection_->selectAchievements;
    Step step(s);
    int rc;
    while ((rc = step.Next()) == SQLITE_ROW) {
        records.achievements.push_back({ColumnText(s, 0), sqlite3_column_double(s, 1)});
    }
    if (rc != SQLITE_DONE) {
        error = connection_->Error();
        return false;
    }
    return true;
}

}  // namespace holdout
