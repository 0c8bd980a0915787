#include "app/commands/errors.h"

#include <iostream>

namespace holdout {

void ReportError(std::string_view line) {
    // Content problems come several to a message, one per line.
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find('\n', start);
        if (end == std::string_view::npos) end = line.size();
        std::cerr << "holdout: " << line.substr(start, end - start) << "\n";
        start = end + 1;
    }
}

}  // namespace holdout
