#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace holdout::data {

// The first problem found while loading content, as the one line the program prints. Thrown
// inside the loader only and caught by Content::Load, so nothing is left half-loaded.
struct ContentError {
    std::string message;
    // Set when the problem is one already listed (a template that did not compile, met again
    // where it is used): a check goes on past it without listing it twice.
    bool listed = false;
};

// Where a check of the content lists every problem instead of stopping at the first.
struct ProblemList {
    std::vector<std::string> lines;
    size_t failures = 0;  // steps that failed, those whose problem was listed before included
};

// Runs step. Without a list a failure propagates, so loading stops at the first problem; with
// one the failure is listed and step reports false, so the check goes on with the next entry.
template <class Step>
bool Recover(ProblemList* problems, Step&& step) {
    if (!problems) {
        step();
        return true;
    }
    try {
        step();
        return true;
    } catch (const ContentError& e) {
        ++problems->failures;
        if (!e.listed) problems->lines.push_back(e.message);
        return false;
    }
}

// A position in a content file: the file's display name and the JSON path inside it
// ("objects[3].components[0].spawnTime").
class Place {
public:
    explicit Place(const std::string& file) : file_(&file) {}

    Place Key(std::string_view key) const;
    Place Index(size_t index) const;

    // "FILE: PATH: what", or "FILE: what" at the top of the file.
    std::string Line(const std::string& what) const;
    // Refuses the content with Line(what).
    [[noreturn]] void Fail(const std::string& what) const;

private:
    const std::string* file_;  // owned by the loader, outlives every Place
    std::string path_;
};

}  // namespace holdout::data
