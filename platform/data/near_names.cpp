/*
 * Suggests a correction for a misspelt name by measuring its edit distance to each candidate and
 * keeping the nearest within a limit that grows with the name's length. The result is a message
 * ending to append to an error, or an empty string.
 */
#include "platform/data/near_names.h"

#include <algorithm>
#include <cctype>

#include "platform/core/printable.h"

namespace holdout::data {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits between a and b, ignoring case, with a swap of neighbours counted as one edit.
size_t Distance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i letters of a and the first j of b.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // "Gaet" against "Gate" costs 1 through this step; as two replacements it would cost
            // 2.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
    // Longer names bear more slips; names of two letters would match almost anything.
    size_t allowed = std::max<size_t>(1, name.size() / 4);
    if (name.size() < 3 || name.size() > 64) return {};
    const std::string* best = nullptr;
    // Starting one above the limit makes the strict comparison below enforce it: 3 to 7 letters
    // allow 1 edit, 8 allow 2. On a tie the earlier candidate stays.
    size_t bestDistance = allowed + 1;
    for (const std::string& candidate : candidates) {
        size_t distance = Distance(name, candidate);
        if (distance < bestDistance) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    return best ? "; did you mean '" + Printable(*best) + "'?" : std::string();
}

}  // namespace holdout::data
