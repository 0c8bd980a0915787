#pragma once

#include <string>

namespace holdout {

// `holdout check-content [DIR]`: reads the content folder as the game does and prints every
// problem, one line each, then how many; a folder with problems is bad input (status 2).
void RunCheckContentCommand(const std::string& contentDir);

}  // namespace holdout
