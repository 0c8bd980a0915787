/*
 * Checks that a log past its line limit drops the oldest lines and counts them.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace holdout::test {
namespace {

TEST(Log, KeepsTheLatestLinesAndCountsWhatItDropped) {
    Log log;
    log.SetEcho(false);
    for (size_t i = 0; i <= Log::kKeptLines; ++i) log.Info("line " + std::to_string(i));
    log.Warning("last");
    EXPECT_EQ(log.Lines().size(), Log::kKeptLines);
    EXPECT_EQ(log.DroppedLines(), 2u);
    EXPECT_EQ(log.Lines().front().text, "line 2");
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("last"));
}

}  // namespace
}  // namespace holdout::test
