#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace holdout::data {

// "; did you mean 'NAME'?" for the candidate nearest to name in spelling, when one is near
// enough to be a slip (letters swapped, dropped, doubled or in the wrong case); else empty.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace holdout::data
