#pragma once

#include "app/commands/sim_options.h"

namespace holdout {

// `holdout sim`: a headless run at a fixed step; prints the summary. Returns the exit status.
int RunSim(const SimOptions& options);

}  // namespace holdout
