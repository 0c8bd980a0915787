#pragma once

#include <string>

namespace holdout {

// The folder of the program's data (content/ and sounds/), found from where the running
// executable is: ../share/holdout from bin/ once installed. The build tree keeps the same
// layout, so a built, installed or moved program finds its data without a path compiled in.
std::string DataFolder();

}  // namespace holdout
