#pragma once

#include <string>

namespace holdout {

// A note in the user's cache folder, beside the navigation meshes, that the content loaded
// without a problem or a warning and the start-up scene checks passed, for what they checked:
// the content's version and the program's build (the stamp). Only a pass is noted; a note of
// any other stamp, or a damaged one, is no pass.
struct PassedChecksRecord {
    std::string file;  // empty: nothing is noted
    std::string stamp;

    // In folder (empty: none), for the content of this version and the running program; none
    // for a program built without a build ID.
    static PassedChecksRecord For(const std::string& folder, const std::string& contentVersion);

    // Whether the note says they passed; problem says, in a few words, why a file there was
    // of no use, and stays empty when there was none.
    bool Passed(std::string& problem) const;
    // Empty when noted, else why not.
    std::string NotePassed() const;
};

}  // namespace holdout
