#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/recording/recording_file.h"
#include "platform/input/input_changes.h"

namespace holdout {

// Writes a recording line by line; each line reaches the file when written, so a crash keeps
// every frame before it but a run of unchanged headless frames not yet closed.
class RecordingWriter {
public:
    // Null, with the reason in error, when path cannot be written.
    static std::unique_ptr<RecordingWriter> Create(const std::string& path, const RecordingHeader& header,
                                                   std::string& error);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // One frame, after it ran. step: its real step, for a run without a fixed rate. aspect:
    // what the window gave the cameras after this frame (for the next one), if anything.
    void Frame(const InputChanges& changes, std::optional<float> step, std::optional<float> aspect);
    // The run's state after the frames so far, at the whole second of its time given.
    void Check(double second, const nlohmann::json& hashes);
    void End(const nlohmann::json& outcome);

    // Set once a write has failed; nothing is written after it.
    const std::optional<std::string>& Problem() const { return problem_; }

private:
    RecordingWriter(std::FILE* file, std::string path);
    void Line(const nlohmann::ordered_json& line);
    void FlushRepeats();

    std::FILE* file_;
    std::string path_;
    uint64_t repeats_ = 0;         // unchanged frames not yet written
    std::optional<float> aspect_;  // as the next frame line finds it
    std::optional<float> writtenAspect_;
    std::optional<std::string> problem_;
};

}  // namespace holdout
