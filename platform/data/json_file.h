#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace holdout::data {

// The content folder's files, and the names errors give them: "content/scenes/Arena.json"
// when the folder is called content, otherwise the folder as given.
class ContentFiles {
public:
    explicit ContentFiles(const std::string& dir);
    std::filesystem::path Path(const std::string& relative) const { return dir_ / relative; }
    std::string Display(const std::string& relative) const { return display_ + "/" + relative; }

private:
    std::filesystem::path dir_;
    std::string display_;
};

// The parsed file; fails with a line naming the file and, for bad JSON, its line and column.
nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& display);

}  // namespace holdout::data
