#pragma once

#include <string_view>

namespace holdout {

// Every refusal and failure the command reports: one line on stderr, "holdout: " first (each
// line, when a message holds several problems). The line names what was wrong and where: an
// option and its value, a file and a place in it.
void ReportError(std::string_view line);

}  // namespace holdout
