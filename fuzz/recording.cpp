// Fuzzes a --replay file: it must be read or refused with one line, read both as a whole
// recording and as an unfinished one; a recording that is read must write back to the same
// recording, and must replay against a world without a crash, any stop being one line too.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/recording/recording_reader.h"
#include "app/recording/recording_writer.h"
#include "app/recording/replay.h"
#include "fuzz_files.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/record_store.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"
#include "platform/ui/slider.h"
#include "platform/view/camera.h"

namespace {

using namespace holdout;

// Only a label handed to ParseRecording, which gets its text from memory; refusals are expected to
// start with it.
constexpr const char* kFile = "fuzz.rec";
constexpr uint64_t kReplayedFrames = 60;
// Rewriting calls the writer once a frame, so a short input that claims a huge frame count skips
// that check.
constexpr uint64_t kRewrittenFrames = 10'000;

// Aborts in every build type, unlike assert, and the fuzzer reports the abort as a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

void RequireOneLine(const std::string& message) {
    Require(!message.empty() && message.find('\n') == std::string::npos);
}

fuzz::FuzzFolder& Folder() {
    static fuzz::FuzzFolder folder("recording");
    return folder;
}

// Flattens changes to text so that two sets compare with one ==. Floats go in as their bits, so a
// NaN equals itself: a slider "Volume" at 0.5 gives "sVolume=1056964608;".
std::string Describe(const InputChanges& c) {
    std::string s;
    for (const UiAction& a : c.ui)
        s += (a.kind == UiAction::Kind::Click ? "c" : "s") + a.object + "=" +
             std::to_string(std::bit_cast<uint32_t>(a.value)) + ";";
    for (const std::string& b : c.pressed) s += "+" + b + ";";
    for (const std::string& b : c.released) s += "-" + b + ";";
    for (const auto& [axis, value] : c.axes) s += axis + "=" + std::to_string(std::bit_cast<uint32_t>(value)) + ";";
    return s;
}

// The aspect the replay gives the cameras before each frame.
std::vector<std::optional<float>> AspectPerFrame(const Recording& r) {
    std::vector<std::optional<float>> perFrame(r.frames);
    // Stays empty until the first change, then carries forward. With 4 frames and changes to 1.5
    // at frame 1 and 2 at frame 3, the result is none, 1.5, 1.5, 2. Of several changes due by one
    // frame, the last wins.
    std::optional<float> aspect;
    size_t next = 0;
    for (uint64_t frame = 0; frame < r.frames; ++frame) {
        while (next < r.aspects.size() && r.aspects[next].frame <= frame) aspect = r.aspects[next++].aspect;
        perFrame[frame] = aspect;
    }
    return perFrame;
}

// Writes the recording again through the writer and reads it back: it must be the same run.
void RequireRewritesTheSame(const Recording& r) {
    const std::string path = (Folder().Content() / "rewritten.rec").string();
    std::string error;
    auto writer = RecordingWriter::Create(path, r.header, error);
    Require(writer != nullptr);
    std::vector<std::optional<float>> aspects = AspectPerFrame(r);
    size_t entry = 0;
    for (uint64_t frame = 0; frame < r.frames; ++frame) {
        InputChanges changes;
        // One cursor is enough because the caller has checked that entry frames strictly rise; a
        // frame without an entry writes empty changes.
        if (entry < r.input.size() && r.input[entry].frame == frame) changes = r.input[entry++].changes;
        // Steps are indexed only when the header has no fps, the case where the caller has checked
        // that there is one per frame.
        std::optional<float> step = r.header.fps ? std::nullopt : std::optional<float>(r.steps[frame]);
        // The writer takes the aspect that follows the frame. With 3 frames, the calls pass
        // aspects[1], aspects[2] and then none, so aspects[0] is never written.
        writer->Frame(changes, step, frame + 1 < r.frames ? aspects[frame + 1] : std::nullopt);
    }
    writer->End(*r.end);
    Require(!writer->Problem());
    // Destroys the writer before its file is read back, so the read can't miss anything it still
    // held.
    writer.reset();

    RecordingParseResult again = ReadRecordingFile(path);
    Require(again.Ok());
    const Recording& a = again.recording;
    const RecordingHeader &h = r.header, &ha = a.header;
    Require(ha.content == h.content && ha.scene == h.scene && ha.seed == h.seed && ha.fps == h.fps && ha.ads == h.ads &&
            ha.signedIn == h.signedIn && ha.records.size() == h.records.size());
    for (size_t i = 0; i < h.records.size(); ++i) {
        const RecordStore::Record &x = h.records[i], &y = ha.records[i];
        Require(x.key == y.key && x.isFloat == y.isFloat && x.intValue == y.intValue &&
                std::bit_cast<uint32_t>(x.floatValue) == std::bit_cast<uint32_t>(y.floatValue));
    }
    // Equal sizes come first, since the loops below index both recordings by the same i.
    Require(a.frames == r.frames && a.input.size() == r.input.size() && a.steps.size() == r.steps.size());
    for (size_t i = 0; i < r.input.size(); ++i) {
        Require(a.input[i].frame == r.input[i].frame && Describe(a.input[i].changes) == Describe(r.input[i].changes));
    }
    for (size_t i = 0; i < r.steps.size(); ++i)
        Require(std::bit_cast<uint32_t>(a.steps[i]) == std::bit_cast<uint32_t>(r.steps[i]));
    std::vector<std::optional<float>> readAspects = AspectPerFrame(a);
    // Starts at 1 because frame 0's aspect was not handed to the writer. Comparing the value in
    // force at each frame lets the two change lists differ in form.
    for (uint64_t frame = 1; frame < r.frames; ++frame) Require(readAspects[frame] == aspects[frame]);
    Require(a.end && *a.end == *r.end);
}

// A world with the records, input and UI, and a button, a slider and a camera for the replay
// to act on.
void RequireReplays(Recording recording) {
    World world(recording.header.seed);
    world.GetLog().SetEcho(false);
    world.Add<RecordStore>();  // in memory, as a replay's are
    world.Add<Input>();
    world.Add<Gui>();
    world.CreateObject("Go")->AddComponent<Button>();
    world.CreateObject("Volume")->AddComponent<Slider>();
    world.CreateObject("Camera")->AddComponent<Camera>();
    // Must be read before the recording is moved into the replay on the next line.
    const uint64_t frames = std::min(recording.frames, kReplayedFrames);
    RunReplay replay(std::move(recording));
    replay.Attach(world);
    for (uint64_t frame = 0; frame < frames; ++frame) {
        replay.BeforeFrame(world, frame);
        world.Frame(replay.Step(frame));
        // A replay that stops early is a valid outcome, provided that its reason is one line.
        if (std::optional<std::string> error = replay.Error()) {
            RequireOneLine(*error);
            return;
        }
    }
    // The end state given is an empty object, so a reported difference is accepted too; only its
    // form is checked.
    std::string parted = replay.CheckEnd(nlohmann::json::object());
    if (!parted.empty()) RequireOneLine(parted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // A text refused as a whole recording may still be read as an unfinished one, so a refusal
    // continues to the second pass.
    for (bool unfinished : {false, true}) {
        RecordingParseResult parsed = ParseRecording(text, kFile, unfinished);
        if (!parsed.Ok()) {
            RequireOneLine(parsed.error);
            // Searching back from position 0 can match only there, which makes this a prefix test
            // for "fuzz.rec: ".
            Require(parsed.error.rfind(std::string(kFile) + ": ", 0) == 0);
            continue;
        }
        const Recording& r = parsed.recording;
        // Later code relies on these bounds: the frame count sizes AspectPerFrame's vector, and
        // steps are indexed by frame.
        Require(r.frames <= kMaxRecordedFrames && (r.header.fps || r.steps.size() == r.frames));
        Require(unfinished || r.end);
        for (size_t i = 0; i < r.input.size(); ++i) {
            Require(r.input[i].frame < r.frames && (i == 0 || r.input[i - 1].frame < r.input[i].frame));
        }
        // Needs an end, which it dereferences, and must run before the move below empties what r
        // refers to.
        if (r.end && r.frames <= kRewrittenFrames) RequireRewritesTheSame(r);
        RequireReplays(std::move(parsed.recording));
    }
    return 0;
}
