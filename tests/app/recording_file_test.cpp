// The recording file: what is written reads back exactly, line by line as it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>

#include "app/recording/recording_reader.h"
#include "app/recording/recording_writer.h"
#include "temp_dir.h"

namespace holdout::test {
namespace {

// Compares floats by their bits, because == takes -0.0f and 0.0f as equal and would let a lost
// sign pass.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

// With an fps the run has a fixed step and its frames carry none; with std::nullopt each frame
// brings its own step.
RecordingHeader Header(std::optional<double> fps) {
    RecordingHeader header;
    header.content = "0123456789abcdef";
    header.scene = "Arena";
    // The largest 64-bit value has more digits than a double can hold, so a seed that passed
    // through one on its way to the file and back would come out changed.
    header.seed = std::numeric_limits<uint64_t>::max();
    header.fps = fps;
    header.ads = "fail";
    header.signedIn = false;
    header.records = {{"BestScores", false, INT_MIN, 0}, {"RotateSpeed", true, 0, 0.1f}, {"Zero", true, 0, -0.0f}};
    return header;
}

TEST(RecordingFile, AFixedStepRunReadsBackExactlyWithUnchangedFramesFolded) {
    TempDir dir;
    const std::string path = dir.Path() + "/run.rec";
    // Values that short or careless printing would spoil: 1.0f / 3 has no finite decimal form,
    // FLT_TRUE_MIN is the smallest subnormal, and 16777217.0f, which is 2^24 + 1, is already
    // rounded to 16777216 in a float.
    const float tricky[] = {0.1f, -0.0f, 1.0f / 3, FLT_MAX, FLT_TRUE_MIN, -2.5e-38f, 16777217.0f};
    {
        std::string error;
        auto writer = RecordingWriter::Create(path, Header(50), error);
        ASSERT_TRUE(writer) << error;
        InputChanges first;
        first.ui = {{UiAction::Kind::Click, "Mouse X Button", 0}, {UiAction::Kind::Slide, "MusicSlider", 1.0f / 3}};
        first.pressed = {"AttackButton", "ZoomButton"};
        // The size is read before the new entry goes in, so the names run from "Axis 0" to "Axis
        // 6" and the loop at the end can rebuild them from the index.
        for (float value : tricky) first.axes.emplace_back("Axis " + std::to_string(first.axes.size()), value);
        writer->Frame(first, std::nullopt, std::nullopt);
        // Frames 1 to 9 change nothing and fold into one repeat line. The release that follows is
        // therefore frame 10 and the empty frame after it is 11, which makes 12 frames in all.
        for (int i = 0; i < 9; ++i) writer->Frame({}, std::nullopt, std::nullopt);
        InputChanges last;
        last.released = {"ZoomButton"};
        writer->Frame(last, std::nullopt, std::nullopt);
        writer->Frame({}, std::nullopt, std::nullopt);
        writer->End({{"frames", 12}, {"scene", "Arena"}});
        EXPECT_FALSE(writer->Problem());
    }
    const std::string text = ReadAll(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);  // header, frame, repeat, frame, repeat, end

    RecordingParseResult read = ReadRecordingFile(path);
    ASSERT_TRUE(read.Ok()) << read.error;
    const Recording& r = read.recording;
    EXPECT_EQ(r.header.content, "0123456789abcdef");
    EXPECT_EQ(r.header.scene, "Arena");
    EXPECT_EQ(r.header.seed, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(r.header.fps, 50);
    EXPECT_EQ(r.header.ads, "fail");
    EXPECT_FALSE(r.header.signedIn);
    ASSERT_EQ(r.header.records.size(), 3u);
    EXPECT_EQ(r.header.records[0].intValue, INT_MIN);
    EXPECT_FALSE(r.header.records[0].isFloat);
    EXPECT_EQ(Bits(r.header.records[1].floatValue), Bits(0.1f));
    EXPECT_EQ(Bits(r.header.records[2].floatValue), Bits(-0.0f));
    EXPECT_TRUE(r.header.records[2].isFloat);

    EXPECT_EQ(r.frames, 12u);
    // The header's fps gives the step for the whole run, so no step is kept per frame.
    EXPECT_TRUE(r.steps.empty());
    // Only frames that changed something come back as input, each with its frame number; the ten
    // empty ones show in the total alone.
    ASSERT_EQ(r.input.size(), 2u);
    const InputChanges& first = r.input[0].changes;
    EXPECT_EQ(r.input[0].frame, 0u);
    ASSERT_EQ(first.ui.size(), 2u);
    EXPECT_EQ(first.ui[0].object, "Mouse X Button");
    EXPECT_EQ(first.ui[1].kind, UiAction::Kind::Slide);
    EXPECT_EQ(Bits(first.ui[1].value), Bits(1.0f / 3));
    EXPECT_EQ(first.pressed, (std::vector<std::string>{"AttackButton", "ZoomButton"}));
    ASSERT_EQ(first.axes.size(), std::size(tricky));
    for (size_t i = 0; i < std::size(tricky); ++i) {
        EXPECT_EQ(first.axes[i].first, "Axis " + std::to_string(i));
        EXPECT_EQ(Bits(first.axes[i].second), Bits(tricky[i])) << tricky[i];
    }
    EXPECT_EQ(r.input[1].frame, 10u);
    EXPECT_EQ(r.input[1].changes.released, (std::vector<std::string>{"ZoomButton"}));
    ASSERT_TRUE(r.end);
    EXPECT_EQ((*r.end)["scene"], "Arena");
}

TEST(RecordingFile, AWindowedRunKeepsEachStepAndTheAspectFromTheFrameAfterItWasSet) {
    TempDir dir;
    const std::string path = dir.Path() + "/window.rec";
    std::string error;
    auto writer = RecordingWriter::Create(path, Header(std::nullopt), error);
    ASSERT_TRUE(writer) << error;
    const float steps[] = {1.7e-5f, 0.0166f, 0.1f, 0.5f};
    // An aspect passed with frame n counts from frame n + 1. Here 1.6 from frame 0 takes hold at
    // 1, its repeat adds no entry, and the std::nullopt of frame 2 takes hold at 3. The 2.0 of
    // frame 3 would start at frame 4, past the end of the run, so it leaves no entry.
    const std::optional<float> aspects[] = {1.6f, 1.6f, std::nullopt, 2.0f};
    for (int i = 0; i < 4; ++i) writer->Frame({}, steps[i], aspects[i]);

    // Every frame is in the file as soon as it was written.
    RecordingParseResult unfinished = ReadRecordingFile(path, true);
    // The writer is still open and End has not been called. The second argument accepts a file
    // without an end line, and the four frames must be readable already.
    ASSERT_TRUE(unfinished.Ok()) << unfinished.error;
    EXPECT_EQ(unfinished.recording.frames, 4u);
    EXPECT_FALSE(unfinished.recording.end);
    RecordingParseResult refused = ReadRecordingFile(path);
    EXPECT_EQ(refused.error, path +
                                 ": truncated after frame 4: no end line (the recorded run did not finish; "
                                 "--partial replays what it holds)");

    // The same writer finishes the same file, which the strict read then accepts.
    writer->End({{"frames", 4}});
    RecordingParseResult read = ReadRecordingFile(path);
    ASSERT_TRUE(read.Ok()) << read.error;
    const Recording& r = read.recording;
    EXPECT_FALSE(r.header.fps);
    ASSERT_EQ(r.steps.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Bits(r.steps[i]), Bits(steps[i]));
    ASSERT_EQ(r.aspects.size(), 2u);  // 1.6 from frame 1 on, none from frame 3
    EXPECT_EQ(r.aspects[0].frame, 1u);
    EXPECT_EQ(r.aspects[0].aspect, 1.6f);
    EXPECT_EQ(r.aspects[1].frame, 3u);
    EXPECT_FALSE(r.aspects[1].aspect);
}

TEST(RecordingFile, AFileThatCannotBeWrittenIsRefused) {
    std::string error;
    EXPECT_FALSE(RecordingWriter::Create("/nonexistent-folder/run.rec", Header(60), error));
    // The message is the path followed by the system's own reason for the failed open.
    EXPECT_EQ(error, "/nonexistent-folder/run.rec: cannot be written (No such file or directory)");
}

}  // namespace
}  // namespace holdout::test
