#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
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
    // Which files the workers parse ahead: all, in order, or only those wanted (until WantAll).
    enum class Ahead { All, Wanted };
    // The files a parsed document will want next (relatives): wanted as soon as it is parsed.
    using Next = std::function<std::vector<std::string>(const nlohmann::json& document)>;

    // relatives: paths inside the folder ("scenes/Arena.json"), each once.
    JsonFileBatch(const ContentFiles& files, const std::vector<std::string>& relatives, Ahead ahead = Ahead::All,
                  Next next = {});
    ~JsonFileBatch();
    JsonFileBatch(const JsonFileBatch&) = delete;
    JsonFileBatch& operator=(const JsonFileBatch&) = delete;

    // The parsed file; one not in the batch is read now, and so is one no thread has begun.
    nlohmann::json Take(const std::string& relative);
    // A file wanted soon: parsed ahead of those no one asked for.
    void Want(const std::string& relative);
    // Every file parsed ahead from now on, wanted first.
    void WantAll();
    // A document no longer needed, freed on a worker: large trees take long to free.
    void Discard(nlohmann::json document);

private:
    struct File {
        std::string relative;
        std::filesystem::path path;
        std::string display;
        std::promise<nlohmann::json> parsed;
        std::future<nlohmann::json> ready;
        std::atomic<bool> begun{false};  // by a worker or the taker
    };

    File* Find(const std::string& relative);
    // Parses the file if no thread has begun it; false if one has.
    bool Begin(File& file);
    // Parses the next file wanted, or in order once all are, that no thread has begun; false
    // when there is none.
    bool ParseNext();
    bool HasWork() const;  // with mutex_ held
    // A worker: parses what is to be parsed ahead and frees what is discarded until the batch goes.
    void Work();

    ContentFiles files_;
    std::vector<File> batch_;  // never resized once the workers run
    std::atomic<size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<size_t> wanted_;  // indexes in batch_, first wanted first
    std::atomic<bool> all_;      // every file parsed ahead, not only those wanted
    Next next_files_;
    std::vector<nlohmann::json> discarded_;
    bool closing_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace holdout::data
