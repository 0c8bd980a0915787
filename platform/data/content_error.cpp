#include "platform/data/content_error.h"

#include "platform/core/printable.h"

namespace holdout::data {

Place Place::Key(std::string_view key) const {
    Place place = *this;
    if (!place.path_.empty()) place.path_ += '.';
    place.path_ += Printable(key);
    return place;
}

Place Place::Index(size_t index) const {
    Place place = *this;
    place.path_ += '[' + std::to_string(index) + ']';
    return place;
}

std::string Place::Line(const std::string& what) const {
    std::string line = Printable(*file_) + ": ";
    if (!path_.empty()) line += path_ + ": ";
    return line + what;
}

void Place::Fail(const std::string& what) const { throw ContentError{Line(what)}; }

}  // namespace holdout::data
