// Fuzzes opening a records database from arbitrary bytes (input: the file, then optionally
// kLogMarker and the write-ahead log beside it). Whatever they hold, the store opens without a
// crash; a file it cannot use is kept aside byte for byte, its log with it; either way the run
// then saves and reads back a value, and every log line is one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz_files.h"
#include "platform/core/log.h"
#include "platform/store/record_store.h"

namespace {

constexpr std::string_view kLogMarker = "\n--records.db-wal--\n";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file moved aside holds what stood at its original name.
void RequireKeptAsideAsItWas(const std::filesystem::path& folder, std::string_view file, std::string_view log) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename();
        if (name.find(".broken-") == std::string::npos || name.ends_with("-shm")) continue;
        std::string_view expected = name.ends_with("-wal") ? log : file;
        if (ReadFile(entry.path()) != expected) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static holdout::fuzz::FuzzFolder folder("records");
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t marker = input.find(kLogMarker);
    std::string_view file = input.substr(0, marker);
    std::string_view log = marker == std::string_view::npos ? std::string_view()
                                                            : input.substr(marker + kLogMarker.size());

    const std::filesystem::path& dir = folder.Content();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    folder.Write("records.db", file);
    if (marker != std::string_view::npos) folder.Write("records.db-wal", log);

    holdout::Log lines;
    lines.SetEcho(false);
    {
        holdout::RecordStore store(lines, (dir / "records.db").string());
        RequireKeptAsideAsItWas(dir, file, log);
        store.SetInt("FuzzKey", 7);
        if (store.GetInt("FuzzKey") != 7) std::abort();
        store.All();
    }
    holdout::fuzz::RequireOneLinePerEntry(lines);
    return 0;
}
