#pragma once

#include "app/commands/sim_options.h"

namespace holdout {

// `holdout sim`: a headless run at a fixed step; prints the summary. A refusal or failure is
// thrown as a CommandError.
void RunSim(const SimOptions& options);

}  // namespace holdout
