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
// ("objects[3].components[0].spawnTime"). Every object, component and field read makes one, so
// a place only points at the place it was made from and its key: the path is spelt out when a
// problem is told. A place must not outlive the places it was made from, nor its key; Kept
// makes one that may.
class Place {
public:
    explicit Place(const std::string& file) : file_(&file) {}

    Place Key(std::string_view key) const { return Place(*this, Step::Key, key, 0); }
    Place Index(size_t index) const { return Place(*this, Step::Index, {}, index); }
    // The same place, holding its path itself.
    Place Kept() const;

    // "FILE: PATH: what", or "FILE: what" at the top of the file.
    std::string Line(const std::string& what) const;
    // Refuses the content with Line(what).
    [[noreturn]] void Fail(const std::string& what) const;

private:
    enum class Step { None, Key, Index };
    Place(const Place& from, Step step, std::string_view key, size_t index)
        : file_(from.file_), from_(&from), step_(step), key_(key), index_(index) {}
    void AppendPath(std::string& path) const;

    const std::string* file_;  // owned by the loader, outlives every Place
    const Place* from_ = nullptr;
    Step step_ = Step::None;
    std::string_view key_;
    size_t index_ = 0;
    std::string kept_;  // the whole path, for a place made by Kept
};

}  // namespace holdout::data
