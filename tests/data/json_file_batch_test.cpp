// Files parsed ahead on worker threads come back as reading each when taken would give them:
// the same document, or the same refusal, whatever order they are taken in.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/data/content_error.h"
#include "platform/data/json_file_batch.h"
#include "temp_dir.h"

namespace holdout::test {
namespace {

// Turns either outcome of a read, the document or the refusal, into a string, so that two reads
// can be compared with one equality. Other exceptions pass through and fail the test.
std::string Refusal(const std::function<nlohmann::json()>& read) {
    try {
        return read().dump();
    } catch (const data::ContentError& e) {
        return "refused: " + e.message;
    }
}

TEST(JsonFileBatch, EachFileIsWhatReadingItThenWouldGive) {
    TempDir dir;
    std::vector<std::string> relatives;
    for (int i = 0; i < 40; ++i) {
        relatives.push_back("templates/T" + std::to_string(i) + ".json");
        dir.Write(relatives.back(), i % 7 == 3 ? "{\"a\": [1, 2,\n}" : "{\"n\": " + std::to_string(i) + "}");
    }
    // Listed in the batch but never written, so its refusal is compared too.
    relatives.push_back("scenes/Missing.json");
    const data::ContentFiles files(dir.Path());
    data::JsonFileBatch batch(files, relatives);
    // Asks early for 39, 30, 21, 12 and 3, the last of them broken; asking must not change what a
    // take gives.
    for (int i = 39; i >= 0; i -= 9) batch.Want(relatives[i]);
    // Takes from the end of the list, against the order in which the batch was given it.
    for (auto it = relatives.rbegin(); it != relatives.rend(); ++it) {
        SCOPED_TRACE(*it);
        const std::string expected = Refusal([&] { return data::ReadJsonFile(files.Path(*it), files.Display(*it)); });
        EXPECT_EQ(Refusal([&] { return batch.Take(*it); }), expected);
        EXPECT_EQ(Refusal([&] { return batch.Take(*it); }), expected) << "taken again: read again";
    }
    EXPECT_EQ(Refusal([&] { return batch.Take("templates/T3.json"); }),
              "refused: " + dir.Path() +
                  "/templates/T3.json: line 2, column 1: expected valid JSON (unexpected '}'; "
                  "expected '[', '{', or a literal)");
    dir.Write("build.json", R"({"scenes": []})");
    EXPECT_EQ(batch.Take("build.json"), nlohmann::json::parse(R"({"scenes": []})")) << "not in the batch";
}

// Until all are wanted, a file no one asked for, directly or through a document it is wanted
// by, is parsed only when taken: as it is then.
TEST(JsonFileBatch, OnlyWantedFilesAreParsedAheadUntilAllAre) {
    TempDir dir;
    std::vector<std::string> relatives;
    for (int i = 0; i < 12; ++i) {
        relatives.push_back("t" + std::to_string(i) + ".json");
        dir.Write(relatives.back(), "[" + std::to_string(i) + "]");
    }
    const data::ContentFiles files(dir.Path());
    // The callback can run on a worker thread while the test reads the list, so both take the
    // lock.
    std::mutex mutex;
    std::vector<int> nextAsked;
    // Names the files a parsed document leads to: t3 leads to t4 and to a file that does not
    // exist.
    auto next = [&](const nlohmann::json& document) {
        std::lock_guard lock(mutex);
        nextAsked.push_back(document[0].get<int>());
        return document[0] == 3 ? std::vector<std::string>{"t4.json", "nowhere.json"} : std::vector<std::string>{};
    };
    // Declared after the mutex, the list and the callback, so it is destroyed before the things
    // its workers use.
    data::JsonFileBatch batch(files, relatives, data::JsonFileBatch::Ahead::Wanted, next);
    batch.Want("t3.json");
    // Not among the batch's files; wanting it must do no harm.
    batch.Want("nowhere.json");
    EXPECT_EQ(batch.Take("t3.json"), nlohmann::json::parse("[3]"));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(nextAsked.front(), 3) << "asked as it is parsed";
    }
    EXPECT_EQ(batch.Take("t4.json"), nlohmann::json::parse("[4]"));
    // Only t3 and t4 have been wanted, so no worker should have read these files yet. A take that
    // gave [6] and not [106] would show that t6 was parsed too early.
    for (int i = 6; i < 12; ++i) dir.Write(relatives[i], "[" + std::to_string(100 + i) + "]");
    EXPECT_EQ(batch.Take("t6.json"), nlohmann::json::parse("[106]")) << "not parsed ahead";
    batch.WantAll();
    for (int i = 0; i < 12; ++i) {
        // These were taken above.
        if (i == 3 || i == 4 || i == 6) continue;
        SCOPED_TRACE(relatives[i]);
        const nlohmann::json document = batch.Take(relatives[i]);
        // Files 0 to 5 still hold their first number, while 7 to 11 were rewritten before WantAll,
        // so 7 gives [107].
        EXPECT_EQ(document, nlohmann::json::parse("[" + std::to_string(i < 6 ? i : 100 + i) + "]"));
    }
}

// Mostly about destruction: each batch must end without hanging or crashing, whether its files
// were never taken, never wanted, or, like b.json, do not exist.
TEST(JsonFileBatch, LeftUntakenEmptyOrWithDocumentsDiscardedItEndsCleanly) {
    TempDir dir;
    dir.Write("a.json", "[1]");
    { data::JsonFileBatch untaken(data::ContentFiles(dir.Path()), {"a.json", "b.json"}); }
    {
        data::JsonFileBatch unwanted(data::ContentFiles(dir.Path()), {"a.json", "b.json"},
                                     data::JsonFileBatch::Ahead::Wanted);
    }
    const data::ContentFiles files(dir.Path());
    data::JsonFileBatch empty(files, {});
    EXPECT_EQ(empty.Take("a.json"), nlohmann::json::parse("[1]"));
    empty.Discard(empty.Take("a.json"));  // no worker to free it: the batch does, as it goes
    data::JsonFileBatch one(files, {"a.json"});
    // The batch may be destroyed with discarded documents still waiting to be freed.
    for (int i = 0; i < 100; ++i) one.Discard(nlohmann::json::parse(R"({"a": [1, 2, {"b": "c"}]})"));
}

}  // namespace
}  // namespace holdout::test
