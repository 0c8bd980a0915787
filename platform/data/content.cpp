#include "platform/data/content.h"

#include <algorithm>
#include <future>
#include <nlohmann/json.hpp>

#include "platform/core/printable.h"
#include "platform/data/compiled_tree.h"
#include "platform/data/content_error.h"
#include "platform/data/content_version.h"
#include "platform/data/json_file.h"
#include "platform/data/json_file_batch.h"
#include "platform/data/json_values.h"
#include "platform/data/plain_name.h"
#include "platform/data/template_library.h"
#include "platform/data/tree_compiler.h"
#include "platform/data/type_probe.h"

namespace holdout {

namespace {

using data::Place;
using nlohmann::json;

std::vector<std::string> ReadSceneList(const json& build, const Place& top) {
    if (!build.is_object()) top.Fail(R"(expected an object {"scenes": [...]})");
    for (const auto& [key, unused] : build.items()) {
        if (key != "scenes") top.Key(key).Fail("unknown key; the build list has only scenes");
    }
    Place place = top.Key("scenes");
    auto scenes = build.find("scenes");
    if (scenes == build.end() || !scenes->is_array() || scenes->empty()) {
        place.Fail("expected a list of one or more scene names");
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < scenes->size(); ++i) {
        Place entry = place.Index(i);
        const std::string& name = data::ReadString((*scenes)[i], entry, "a scene name");
        data::RequirePlainName(name, "scene", entry);
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            entry.Fail("scene '" + Printable(name) + "' is listed twice");
        }
        names.push_back(name);
    }
    return names;
}

// A scene's file inside the content folder.
std::string SceneFile(const std::string& name) { return "scenes/" + name + ".json"; }

}  // namespace

// What compiles the content: kept while the content lives, so that the documents compiled
// are freed by the parsing threads while the game starts, and, for content that loaded
// before, so that what is not compiled yet can be when first built.
struct Content::Compiler {
    Compiler(const std::string& contentDir, const TypeRegistry& types, KnownNames knownNames,
             const std::vector<std::string>& toRead, data::ProblemList* problems, data::JsonFileBatch::Ahead ahead)
        : files(contentDir),
          names(std::move(knownNames)),
          parsed(files, toRead, ahead, data::TemplateLibrary::ContainedFiles),
          templates(types, probe, problems, &names) {}

    data::ContentFiles files;
    KnownNames names;
    data::JsonFileBatch parsed;
    data::TypeProbe probe;
    data::TemplateLibrary templates;
};

Content::Content() = default;

Content::~Content() {
    for (auto& [name, shell] : templates_) shell->CompileWhenBuilt(nullptr);  // a world may outlive the content
}

std::unique_ptr<Content> Content::Load(const std::string& contentDir, const TypeRegistry& types, std::string& error,
                                       const KnownNames& names, const ContentStart& start) {
    std::unique_ptr<Content> content(new Content());
    try {
        if (content->Read(contentDir, types, names, nullptr, true, start)) return content;
    } catch (const data::ContentError&) {
    }
    // Read again in the plain order, every file before any template compiles, so that the
    // problem told is the one that order meets first, and the warnings are in that order.
    content.reset(new Content());
    try {
        content->Read(contentDir, types, names, nullptr);
    } catch (const data::ContentError& e) {
        error = e.message;
        return nullptr;
    }
    return content;
}

std::vector<std::string> Content::Check(const std::string& contentDir, const TypeRegistry& types,
                                        const KnownNames& names, std::unique_ptr<Content>* checked) {
    data::ProblemList problems;
    std::unique_ptr<Content> content(new Content());
    data::Recover(&problems, [&] { content->Read(contentDir, types, names, &problems); });
    content->compiler_.reset();  // it lists problems in this call's list
    if (checked) *checked = std::move(content);
    return problems.lines;
}

bool Content::Read(const std::string& contentDir, const TypeRegistry& types, KnownNames names,
                   data::ProblemList* problems, bool overlapped, const ContentStart& start) {
    // Hashed meanwhile, every file read again on its own thread (or when asked, if none is to be had).
    std::future<std::string> version = std::async(std::launch::async | std::launch::deferred,
                                                  [&] { return data::ContentVersion(contentDir); });
    data::ContentFiles files(contentDir);
    std::string buildDisplay = files.Display("build.json");
    const bool listed = data::Recover(problems, [&] {
        sceneNames_ = ReadSceneList(data::ReadJsonFile(files.Path("build.json"), buildDisplay),
                                    data::Place(buildDisplay));
    });
    if (listed) names[FieldUse::Scene] = sceneNames_;  // an unreadable list: its own problem, none more
    const std::vector<std::string> templateFiles = data::TemplateLibrary::Files(files);
    std::vector<std::string> toRead = templateFiles;
    for (const std::string& name : sceneNames_) toRead.push_back(SceneFile(name));
    // For a start, only what the first scene is built from is parsed ahead until it is known
    // whether the rest will be compiled now.
    compiler_ = std::make_unique<Compiler>(
        contentDir, types, std::move(names), toRead, problems,
        start.loadedBefore ? data::JsonFileBatch::Ahead::Wanted : data::JsonFileBatch::Ahead::All);
    data::TemplateLibrary& templates = compiler_->templates;
    const std::string& first = start.firstScene.empty() && !sceneNames_.empty() ? sceneNames_.front()
                                                                                : start.firstScene;
    const bool firstListed = std::find(sceneNames_.begin(), sceneNames_.end(), first) != sceneNames_.end();
    if (start.loadedBefore && firstListed) compiler_->parsed.Want(SceneFile(first));
    templates.ReadAll(files, templateFiles, compiler_->parsed, overlapped);
    if (start.loadedBefore) {
        // Compiled in any case, so at once, while the version is worked out.
        if (firstListed) CompileSceneFile(first);
        version_ = version.get();
        if (start.loadedBefore(version_)) {
            compileWhenBuilt_ = true;
            templates_ = templates.CompileWhenBuilt();
            return true;
        }
        if (!templates.Context().warnings.empty()) return false;
        compiler_->parsed.WantAll();
    }
    templates.CompileAll();
    for (const std::string& name : sceneNames_) {
        if (!scenes_.contains(name)) data::Recover(problems, [&] { CompileSceneFile(name); });
    }
    warnings_ = std::move(templates.Context().warnings);
    templates_ = templates.Release();
    if (version.valid()) version_ = version.get();
    return true;
}

void Content::CompileSceneFile(const std::string& name) {
    const std::string relative = SceneFile(name);
    std::string display = compiler_->files.Display(relative);
    nlohmann::json scene = compiler_->parsed.Take(relative);
    scenes_[name] = data::CompileScene(scene, data::Place(display), compiler_->templates.Context());
    compiler_->parsed.Discard(std::move(scene));
}

const data::CompiledTree* Content::Scene(const std::string& name, Log* log) {
    auto found = scenes_.find(name);
    if (found != scenes_.end()) return found->second.get();
    if (!compileWhenBuilt_ || std::find(sceneNames_.begin(), sceneNames_.end(), name) == sceneNames_.end()) {
        return nullptr;
    }
    std::string problem;
    if (!compiler_->templates.CompileLate([&] { CompileSceneFile(name); }, problem)) {
        scenes_[name] = nullptr;
        if (log && !problem.empty()) log->Error(problem);
    }
    return scenes_[name].get();
}

bool Content::BuildScene(World& world, const std::string& name) {
    const data::CompiledTree* scene = Scene(name, &world.GetLog());
    if (!scene || !scene->complete) return false;
    data::BuildState state;
    data::BuildComplete(*scene, world, state);
    return true;
}

std::vector<const TypeDescription*> Content::SceneTypes(const std::string& name) {
    std::vector<const TypeDescription*> types;
    const data::CompiledTree* scene = Scene(name, nullptr);
    if (!scene) return types;
    for (const data::ShapeObject& object : scene->shape) {
        for (const TypeDescription* type : object.components) {
            if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
        }
    }
    return types;
}

TemplateRef Content::FindTemplate(std::string_view name) const {
    auto found = templates_.find(name);
    return found == templates_.end() ? nullptr : found->second;
}

}  // namespace holdout
