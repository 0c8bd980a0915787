#pragma once

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/json_file.h"

namespace holdout::data {

// Files of the content folder read and parsed on a few threads at once, ahead of their use,
// which is most of the time loading takes. Each is taken once, as ReadJsonFile returns it or
// fails, so what is found in them, and in what order, is as if each were read when taken.
class JsonFileBatch {
public:
    // relatives: paths inside the folder ("scenes/Arena.json"), each once.
    JsonFileBatch(const ContentFiles& files, const std::vector<std::string>& relatives);
    ~JsonFileBatch();
    JsonFileBatch(const JsonFileBatch&) = delete;
    JsonFileBatch& operator=(const JsonFileBatch&) = delete;

    // The parsed file; one not in the batch, or forgotten, is read now.
    nlohmann::json Take(const std::string& relative);
    // A file not to be parsed ahead after all, unless a thread has begun it.
    void Forget(const std::string& relative);
    // A document no longer needed, freed on a worker: large trees take long to free.
    void Discard(nlohmann::json document);

private:
    struct File {
        std::string relative;
        std::filesystem::path path;
        std::string display;
        std::promise<nlohmann::json> parsed;
        std::future<nlohmann::json> ready;
        std::atomic<bool> begun{false};  // by a worker, the taker, or forgetting it
        bool forgotten = false;
    };

    File* Find(const std::string& relative);
    // Parses the file if no thread has begun it; false if one has.
    bool Begin(File& file);
    // Parses the next file no thread has begun; false when every one has been.
    bool ParseNext();
    // Frees what is discarded until the batch goes.
    void FreeDiscarded();

    ContentFiles files_;
    std::vector<File> batch_;  // never resized once the workers run
    std::atomic<size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<nlohmann::json> discarded_;
    bool closing_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace holdout::data
