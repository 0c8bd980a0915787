/*
 * Turns a chain of places into the one-line text of a problem, by walking back to the top of the
 * file and writing the path from the outermost step inwards.
 */
#include "platform/data/content_error.h"

#include <charconv>

#include "platform/core/printable.h"

namespace holdout::data {

Place Place::Kept() const {
    Place kept(*file_);
    AppendPath(kept.kept_);
    return kept;
}

void Place::AppendPath(std::string& path) const {
    if (from_) from_->AppendPath(path);
    path += kept_;
    if (step_ == Step::Key) {
        // The first key of a path takes no dot: key objects, index 3, key components gives
        // objects[3].components.
        if (!path.empty()) path += '.';
        path += Printable(key_);
    } else if (step_ == Step::Index) {
        char digits[24];
        char* end = std::to_chars(digits, digits + sizeof digits, index_).ptr;
        path += '[';
        path.append(digits, end);
        path += ']';
    }
}

std::string Place::Line(const std::string& what) const {
    std::string path;
    AppendPath(path);
    std::string line = Printable(*file_) + ": ";
    if (!path.empty()) line += path + ": ";
    return line + what;
}

void Place::Fail(const std::string& what) const { throw ContentError{Line(what)}; }

}  // namespace holdout::data
