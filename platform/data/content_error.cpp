#include "platform/data/content_error.h"

#include <charconv>

#include "platform/core/printable.h"

namespace holdout::data {

// Every object, component and field read makes one: built at once in its final size.
Place Place::Key(std::string_view key) const {
    const std::string printable = Printable(key);
    Place place(*file_);
    place.path_.reserve(path_.size() + 1 + printable.size());
    place.path_ = path_;
    if (!place.path_.empty()) place.path_ += '.';
    place.path_ += printable;
    return place;
}

Place Place::Index(size_t index) const {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    Place place(*file_);
    place.path_.reserve(path_.size() + 2 + static_cast<size_t>(end - digits));
    place.path_ = path_;
    place.path_ += '[';
    place.path_.append(digits, end);
    place.path_ += ']';
    return place;
}

std::string Place::Line(const std::string& what) const {
    std::string line = Printable(*file_) + ": ";
    if (!path_.empty()) line += path_ + ": ";
    return line + what;
}

void Place::Fail(const std::string& what) const { throw ContentError{Line(what)}; }

}  // namespace holdout::data
