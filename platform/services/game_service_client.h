#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/system.h"
#include "platform/services/deferred_calls.h"
#include "platform/services/game_service_records.h"

namespace holdout {

class World;
class GameServiceDatabase;

// The local game service: leaderboards and achievements kept in the records database file,
// in their own tables. Reports are stored when made; their answer comes on the main thread in
// a later frame, never inside the call. Any identifier is accepted but the empty one: the game
// names its own boards and achievements. A file that another program holds locked when it is
// opened is stood in for by memory until a later report or read finds it free; what memory
// kept is then stored in the file.
class GameServiceClient : public System {
public:
    // Receives the world that delivers it, so it needs no captures to reach the log or store.
    using ReportCallback = std::function<void(World&, bool success)>;

    // On the file of the world's RecordStore, which must be added first; in memory when that
    // store is.
    explicit GameServiceClient(World& world);
    // On a file of its own choosing, or ":memory:".
    GameServiceClient(World& world, const std::string& databasePath);
    ~GameServiceClient() override;

    bool IsSignedIn() const { return signedIn_; }
    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }  // --signed-out clears it

    // Fails when signed out, for the empty identifier, or when the score cannot be stored.
    void ReportScore(std::string_view leaderboardId, int64_t score, ReportCallback onDone);
    // progress: percent, 0–100. Fails when signed out, for the empty identifier, a progress out
    // of range, or when it cannot be stored.
    void ReportProgress(std::string_view achievementId, double progress, ReportCallback onDone);

    // Everything stored; empty, with a warning, if the tables cannot be read.
    GameServiceRecords ReadAll();

    void BeginFrame() override { answers_.Deliver(); }

private:
    void Open(const std::string& databasePath);
    // The database, an in-memory one opened on first use: many worlds never report.
    GameServiceDatabase* Database();
    void ReopenIfLocked();
    void Answer(bool success, ReportCallback onDone);

    World& world_;
    bool signedIn_ = true;
    std::unique_ptr<GameServiceDatabase> database_;  // null only if even memory failed
    bool memoryPending_ = false;                     // in memory, not opened yet
    std::string lockedPath_;                         // the file found locked, while memory stands in for it
    DeferredCalls answers_;
};

}  // namespace holdout
