#pragma once

#include <atomic>
#include <future>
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

    // The parsed file; one not in the batch is read now.
    nlohmann::json Take(const std::string& relative);

private:
    struct File {
        std::string relative;
        std::filesystem::path path;
        std::string display;
        std::promise<nlohmann::json> parsed;
        std::future<nlohmann::json> ready;
    };

    void Work();

    ContentFiles files_;
    std::vector<File> batch_;  // never resized once the workers run
    std::atomic<size_t> next_{0};
    std::vector<std::thread> workers_;
};

}  // namespace holdout::data
