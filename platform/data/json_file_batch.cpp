#include "platform/data/json_file_batch.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace holdout::data {
namespace {

// Past a few, more threads cost more to start than they save, the taker parsing too.
constexpr unsigned kMostWorkers = 3;

}  // namespace

JsonFileBatch::JsonFileBatch(const ContentFiles& files, const std::vector<std::string>& relatives, Ahead ahead,
                             Next next)
    : files_(files), batch_(relatives.size()), all_(ahead == Ahead::All), next_files_(std::move(next)) {
    for (size_t i = 0; i < relatives.size(); ++i) {
        File& file = batch_[i];
        file.relative = relatives[i];
        file.path = files.Path(relatives[i]);
        file.display = files.Display(relatives[i]);
        file.ready = file.parsed.get_future();
    }
    const size_t workers = std::min<size_t>(
        {kMostWorkers, std::max(1u, std::thread::hardware_concurrency()), batch_.size()});
    for (size_t i = 0; i < workers; ++i) {
        try {
            workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the taker parses the rest
        }
    }
}

JsonFileBatch::~JsonFileBatch() {
    // Files not begun are not wanted any more; documents never taken are freed on the workers
    // too, several at once.
    for (File& file : batch_) {
        if (!file.begun.exchange(true) || !file.ready.valid() || workers_.empty()) continue;
        try {
            Discard(file.ready.get());
        } catch (...) {
            // a file that could not be parsed holds no document
        }
    }
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void JsonFileBatch::Discard(nlohmann::json document) {
    {
        std::lock_guard lock(mutex_);
        discarded_.push_back(std::move(document));
    }
    wake_.notify_one();
}

void JsonFileBatch::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closing_ || !discarded_.empty() || HasWork(); });
        if (!discarded_.empty()) {
            nlohmann::json document = std::move(discarded_.back());
            discarded_.pop_back();
            lock.unlock();
            document = nullptr;
            lock.lock();
        } else if (HasWork()) {
            lock.unlock();
            ParseNext();
            lock.lock();
        } else {
            return;  // closing, with nothing left
        }
    }
}

bool JsonFileBatch::HasWork() const { return !wanted_.empty() || (all_ && next_ < batch_.size()); }

JsonFileBatch::File* JsonFileBatch::Find(const std::string& relative) {
    auto found = std::find_if(batch_.begin(), batch_.end(), [&](const File& f) { return f.relative == relative; });
    return found == batch_.end() ? nullptr : &*found;
}

bool JsonFileBatch::Begin(File& file) {
    if (file.begun.exchange(true)) return false;
    try {
        nlohmann::json document = ReadJsonFile(file.path, file.display);
        if (next_files_) {
            for (const std::string& relative : next_files_(document)) Want(relative);
        }
        file.parsed.set_value(std::move(document));
    } catch (...) {
        file.parsed.set_exception(std::current_exception());
    }
    return true;
}

bool JsonFileBatch::ParseNext() {
    for (;;) {
        size_t wanted = 0;
        {
            std::lock_guard lock(mutex_);
            if (wanted_.empty()) break;
            wanted = wanted_.front();
            wanted_.pop_front();
        }
        if (Begin(batch_[wanted])) return true;
    }
    if (!all_) return false;
    for (size_t i = next_++; i < batch_.size(); i = next_++) {
        if (Begin(batch_[i])) return true;
    }
    return false;
}

nlohmann::json JsonFileBatch::Take(const std::string& relative) {
    File* file = Find(relative);
    if (!file || !file->ready.valid()) {
        return ReadJsonFile(files_.Path(relative), files_.Display(relative));
    }
    // Rather than wait, the taker parses its file itself if no worker has begun it, else
    // files no worker has begun.
    if (!Begin(*file)) {
        while (file->ready.wait_for(std::chrono::seconds(0)) != std::future_status::ready && ParseNext()) {
        }
    }
    return file->ready.get();
}

void JsonFileBatch::Want(const std::string& relative) {
    File* file = Find(relative);
    if (!file || file->begun) return;
    {
        std::lock_guard lock(mutex_);
        wanted_.push_back(static_cast<size_t>(file - batch_.data()));
    }
    wake_.notify_one();
}

void JsonFileBatch::WantAll() {
    {
        std::lock_guard lock(mutex_);
        all_ = true;
    }
    wake_.notify_all();
}

}  // namespace holdout::data
