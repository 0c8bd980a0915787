/*
 * Writes a recording as JSON Lines, flushing after each line. Create opens the file and writes the
 * header; Frame, Check and End build ordered JSON and hand it to Line, which does the writing.
 * Frames with nothing to tell are just counted, and FlushRepeats turns the count into one line
 * before another kind of line is written, so the file keeps the order of the run. The first failed
 * write sets problem_, after which Line does nothing.
 */
#include "app/recording/recording_writer.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "app/report/json_numbers.h"

namespace holdout {

namespace {

using Json = nlohmann::json;

// Lines keep their keys in the order written, so a header reads from "recording" on.
using LineJson = nlohmann::ordered_json;

LineJson HeaderJson(const RecordingHeader& header) {
    LineJson records = LineJson::object();
    for (const RecordStore::Record& r : header.records) {
        records[r.key] = r.isFloat ? LineJson(ExactFloatJson(r.floatValue)) : LineJson(r.intValue);
    }
    LineJson line = {{"recording", kRecordingMagic}, {"format", kRecordingFormat},
                     {"content", header.content},    {"scene", header.scene},
                     {"seed", header.seed},          {"step", header.fps ? kFixedStep : kWindowStep}};
    // Left out for a windowed run, as the reader refuses the key there.
    if (header.fps) line["fps"] = *header.fps;
    line["ads"] = header.ads;
    line["signedIn"] = header.signedIn;
    line["records"] = std::move(records);
    return line;
}

// Adds the changes to a frame line that may already hold its step and aspect.
void AddChanges(const InputChanges& changes, LineJson& line) {
    if (!changes.ui.empty()) {
        LineJson ui = LineJson::array();
        for (const UiAction& action : changes.ui) {
            ui.push_back(action.kind == UiAction::Kind::Click
                             ? LineJson{{"click", action.object}}
                             : LineJson{{"slide", action.object}, {"value", LineJson(ExactFloatJson(action.value))}});
        }
        line["ui"] = std::move(ui);
    }
    if (!changes.pressed.empty()) line["hold"] = changes.pressed;
    if (!changes.released.empty()) line["release"] = changes.released;
    if (!changes.axes.empty()) {
        LineJson axes = LineJson::object();
        for (const auto& [axis, value] : changes.axes) axes[axis] = LineJson(ExactFloatJson(value));
        line["axes"] = std::move(axes);
    }
}

bool SameAspect(std::optional<float> a, std::optional<float> b) {
    // Two missing aspects count as the same. Values are compared exactly, so the smallest change
    // gets written.
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

std::unique_ptr<RecordingWriter> RecordingWriter::Create(const std::string& path, const RecordingHeader& header,
                                                         std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return nullptr;
    }
    std::unique_ptr<RecordingWriter> writer(new RecordingWriter(file, path));
    writer->Line(HeaderJson(header));
    // Tested at once, so that a file that opens but takes no data is reported before the run
    // begins. Dropping the writer closes the file.
    if (writer->problem_) {
        error = *writer->problem_;
        return nullptr;
    }
    return writer;
}

RecordingWriter::RecordingWriter(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}

RecordingWriter::~RecordingWriter() { std::fclose(file_); }

void RecordingWriter::Line(const LineJson& line) {
    // A failed write may leave half a line behind, and a line after it would make the file wrong
    // in the middle and not just short.
    if (problem_) return;
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        problem_ = path_ + ": cannot be written (" + std::strerror(errno) + "); the recording stops here";
    }
}

void RecordingWriter::FlushRepeats() {
    // The count is reset as it is read, so the same frames are not written twice. Sixty unchanged
    // frames become {"repeat":60}.
    if (repeats_ > 0) Line(LineJson{{"repeat", std::exchange(repeats_, 0)}});
}

void RecordingWriter::Frame(const InputChanges& changes, std::optional<float> step, std::optional<float> aspect) {
    LineJson line = LineJson::object();
    // A windowed frame has a step, so its line is not empty and it does not enter the repeat
    // count, which the reader refuses in such a recording.
    if (step) line["dt"] = LineJson(ExactFloatJson(*step));
    // aspect_ still holds what the window gave after the frame before, which is what this frame
    // ran with. If 1.5 first comes after frame 0, the line of frame 1 carries it, and later lines
    // leave it out until it changes; null tells that it went away.
    if (!SameAspect(aspect_, writtenAspect_)) {
        line["aspect"] = aspect_ ? LineJson(ExactFloatJson(*aspect_)) : LineJson();
        writtenAspect_ = aspect_;
    }
    // Kept for the next frame's line, so it must come after the comparison above.
    aspect_ = aspect;
    AddChanges(changes, line);
    if (line.empty()) {
        ++repeats_;
        return;
    }
    FlushRepeats();
    Line(line);
}

void RecordingWriter::Check(double second, const Json& hashes) {
    // The frames still counted come before the checkpoint; written later, they would make the
    // reader date it too early.
    FlushRepeats();
    LineJson check = {{"t", second}};
    for (const auto& [part, hash] : hashes.items()) check[part] = hash;
    Line(LineJson{{"check", std::move(check)}});
}

void RecordingWriter::End(const Json& outcome) {
    // The reader compares the outcome's frame count with the lines before it, so the frames still
    // counted have to be written first.
    FlushRepeats();
    Line(LineJson{{"end", LineJson(outcome)}});
}

}  // namespace holdout
