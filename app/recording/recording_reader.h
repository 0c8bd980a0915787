#pragma once

#include <string>
#include <string_view>

#include "app/recording/recording_file.h"

namespace holdout {

// A recording, or the one line that says where it is wrong: "FILE: line 3: .dt: expected ...".
struct RecordingParseResult {
    Recording recording;
    std::string error;
    bool Ok() const { return error.empty(); }
};

// unfinished: accept a file that stops without its end line (a run that crashed or was
// killed), dropping a last line cut short; otherwise that file is refused as truncated.
RecordingParseResult ParseRecording(std::string_view text, std::string file, bool unfinished = false);
RecordingParseResult ReadRecordingFile(const std::string& path, bool unfinished = false);

}  // namespace holdout
