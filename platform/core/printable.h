#pragma once

#include <string>
#include <string_view>

namespace holdout {

// Text that came from a file or a command line, fit to stand in a one-line message: as it is
// when it holds no control character (bytes 0-31 and 127), otherwise quoted as a JSON string,
// its control characters, quotes and backslashes escaped ("a<newline>b" becomes "\"a\\nb\"").
// Every message that repeats such text goes through here.
std::string Printable(std::string_view text);

}  // namespace holdout
