// Records store costs on a real file: one committed write (synced to disk before it returns)
// and one read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/record_store.h"

namespace holdout {
namespace {

// A store in a fresh folder under /tmp, removed afterwards.
class TempStore {
public:
    TempStore() {
        char name[] = "/tmp/holdout-bench-store-XXXXXX";
        // mkdtemp overwrites the X characters in place, so name has to be a writable array and not
        // a pointer to a literal.
        if (mkdtemp(name)) folder_ = name;
        log_.SetEcho(false);
        store_ = std::make_unique<RecordStore>(log_, folder_ + "/records.db");
    }
    ~TempStore() {
        // The store goes first, so that it no longer uses its file when the folder is deleted; the
        // error_code overload keeps a failed removal from throwing out of the destructor.
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    RecordStore& Store() { return *store_; }
    // Any line in the log counts as a failure, even when the store reports itself persistent.
    bool Ok() const { return store_->IsPersistent() && log_.Lines().empty(); }

private:
    std::string folder_;
    // Declared before store_, which is built with it, so the log is destroyed after the store.
    Log log_;
    std::unique_ptr<RecordStore> store_;
};

void BM_SetIntCommitted(benchmark::State& state) {
    TempStore temp;
    if (!temp.Ok()) return state.SkipWithError("cannot open a records file in /tmp");
    int value = 0;
    // The value grows by one each time, so no write repeats the one before.
    for (auto _ : state) temp.Store().SetInt("BestScores", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    TempStore temp;
    if (!temp.Ok()) return state.SkipWithError("cannot open a records file in /tmp");
    for (int i = 0; i < 20; ++i) temp.Store().SetInt("Key" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(temp.Store().GetInt("Key7"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
