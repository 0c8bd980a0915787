#include "platform/data/json_file_batch.h"

#include <algorithm>

namespace holdout::data {
namespace {

// Past a few, more threads only wait on the disk and on each other's allocations.
constexpr unsigned kMostWorkers = 4;

}  // namespace

JsonFileBatch::JsonFileBatch(const ContentFiles& files, const std::vector<std::string>& relatives)
    : files_(files), batch_(relatives.size()) {
    for (size_t i = 0; i < relatives.size(); ++i) {
        File& file = batch_[i];
        file.relative = relatives[i];
        file.path = files.Path(relatives[i]);
        file.display = files.Display(relatives[i]);
        file.ready = file.parsed.get_future();
    }
    const size_t workers =
        std::min<size_t>({kMostWorkers, std::max(1u, std::thread::hardware_concurrency()), batch_.size()});
    for (size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

JsonFileBatch::~JsonFileBatch() {
    next_ = batch_.size();  // files not begun are not wanted any more
    for (std::thread& worker : workers_) worker.join();
}

void JsonFileBatch::Work() {
    for (size_t i = next_++; i < batch_.size(); i = next_++) {
        File& file = batch_[i];
        try {
            file.parsed.set_value(ReadJsonFile(file.path, file.display));
        } catch (...) {
            file.parsed.set_exception(std::current_exception());
        }
    }
}

nlohmann::json JsonFileBatch::Take(const std::string& relative) {
    auto found = std::find_if(batch_.begin(), batch_.end(), [&](const File& f) { return f.relative == relative; });
    if (found == batch_.end() || !found->ready.valid()) {
        return ReadJsonFile(files_.Path(relative), files_.Display(relative));
    }
    return found->ready.get();
}

}  // namespace holdout::data
