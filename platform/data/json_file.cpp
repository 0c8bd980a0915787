/*
 * Names content files for error messages and parses them, turning the JSON library's exceptions
 * into failures that carry a place. ContentFiles keeps the real folder for opening files apart
 * from the name shown to the reader. ReadJsonFile either returns the whole document or fails at
 * the display name, never with a parse_error or out_of_range from the parser.
 */
#include "platform/data/json_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/file_bytes.h"
#include "platform/core/printable.h"
#include "platform/data/content_error.h"

namespace holdout::data {

ContentFiles::ContentFiles(const std::string& dir) : dir_(dir) {
    // A path ending in '/' has an empty filename, so "game/content/" must lose its slash to be
    // recognised as "content". A lone "/" is kept.
    std::string trimmed = dir;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    display_ = std::filesystem::path(trimmed).filename() == "content" ? "content" : trimmed;
}

namespace {

// nlohmann's text after "parse error at line L, column C: syntax error while parsing X - ",
// or after the "[json.exception.out_of_range.406] " of a number too large.
std::string ParseProblem(const std::string& what) {
    std::string problem = what;
    // The order matters: a syntax error also contains ": " and "] ", so the most specific
    // separator is tried first.
    if (auto dash = problem.find(" - "); dash != std::string::npos) return problem.substr(dash + 3);
    if (auto colon = problem.rfind(": "); colon != std::string::npos) return problem.substr(colon + 2);
    if (auto bracket = problem.find("] "); bracket != std::string::npos) return problem.substr(bracket + 2);
    return problem;
}

}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& display) {
    Place top(display);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        top.Fail(std::filesystem::exists(path, ec) ? "cannot read the file (not a regular file)"
                                                   : "cannot read the file (no such file)");
    }
    std::optional<std::string> read = ReadFileBytes(path);
    if (!read) top.Fail(std::string("cannot read the file (") + std::strerror(errno) + ")");
    const std::string& contents = *read;
    try {
        return nlohmann::json::parse(contents);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and may point one past the end when the text stops early, hence the
        // clamp.
        size_t offset = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, contents.size());
        size_t lineStart = contents.rfind('\n', offset == 0 ? 0 : offset - 1);
        size_t line = 1 + static_cast<size_t>(std::count(contents.begin(), contents.begin() + offset, '\n'));
        size_t column = lineStart == std::string::npos || offset == 0 ? offset + 1 : offset - lineStart;
        top.Fail("line " + std::to_string(line) + ", column " + std::to_string(column) + ": expected valid JSON (" +
                 Printable(ParseProblem(e.what())) + ")");
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond a double, such as 1e400; nlohmann does not say where it stands.
        top.Fail("expected valid JSON (" + Printable(ParseProblem(e.what())) + ")");
    }
}

}  // namespace holdout::data
