#pragma once

// A copy of the game's content folder in a temporary folder, for tests that change or add to
// it as an author would.
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "temp_dir.h"

namespace holdout::test {

class ContentCopy {
public:
    ContentCopy() { std::filesystem::copy(HOLDOUT_CONTENT_DIR, Dir(), std::filesystem::copy_options::recursive); }
    // Named "content", as the game's own is, so that problems name its files the same way.
    std::string Dir() const { return folder_.Path() + "/content"; }
    std::string File(const std::string& relative) const { return Dir() + "/" + relative; }

    // Reads one JSON file of the copy, lets change edit it, and writes it back.
    void Edit(const std::string& relative, const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json document = nlohmann::json::parse(std::ifstream(File(relative)));
        change(document);
        std::ofstream(File(relative)) << document.dump(2);
    }
    void EditScene(const std::string& name, const std::function<void(nlohmann::json&)>& change) const {
        Edit("scenes/" + name + ".json", change);
    }
    void EditTemplate(const std::string& name, const std::function<void(nlohmann::json&)>& change) const {
        Edit("templates/" + name + ".json", change);
    }

private:
    TempDir folder_;
};

// The object entry at path ("SpawnPoints/Spawn1") among a scene file's objects and their
// children; throws when there is none, so a test of content that changed says so.
inline nlohmann::json& SceneObject(nlohmann::json& scene, const std::string& path) {
    nlohmann::json* list = &scene["objects"];
    nlohmann::json* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = nullptr;
        for (nlohmann::json& entry : *list) {
            if (entry.value("name", "") == name) found = &entry;
        }
        if (!found) throw std::runtime_error("no object '" + path + "' in the scene");
        if (slash == std::string::npos) break;
        list = &(*found)["children"];
        start = slash + 1;
    }
    return *found;
}

}  // namespace holdout::test
