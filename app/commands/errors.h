#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace holdout {

// Every refusal and failure the command reports: one line on stderr, "holdout: " first (each
// line, when a message holds several problems). The line names what was wrong and where: an
// option and its value, a file and a place in it.
void ReportError(std::string_view line);

// A command's refusal or failure, thrown where it is found and reported once, by main: the
// exit status and the line for ReportError (empty when the log has said it already).
class CommandError : public std::runtime_error {
public:
    CommandError(int status, const std::string& line) : std::runtime_error(line), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

}  // namespace holdout
