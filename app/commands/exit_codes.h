#pragma once

namespace holdout {

// The command's exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;  // bad command line or bad content

}  // namespace holdout
