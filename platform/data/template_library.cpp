/*
 * Holds every template from reading to compiled tree. ReadAll must come first: it makes an entry
 * and a shell for each file and remembers the batch, which has to outlive any later compiling.
 * Compile then turns one document into a tree, and Contained compiles on demand, so compiles nest
 * and compiling_ acts as their stack. An entry marked broken fails again without its problem being
 * listed twice.
 */
#include "platform/data/template_library.h"

#include <algorithm>
#include <utility>

#include "platform/core/printable.h"
#include "platform/data/near_names.h"
#include "platform/data/plain_name.h"

namespace holdout::data {

std::vector<std::string> TemplateLibrary::Files(const ContentFiles& files) {
    std::error_code ec;
    std::filesystem::path dir = files.Path("templates");
    if (!std::filesystem::is_directory(dir, ec)) return {};  // a game may have no templates
    std::vector<std::string> fileNames;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
        if (item.path().extension() == ".json") fileNames.push_back("templates/" + item.path().filename().string());
    }
    // Directory order is unspecified; sorting makes the order of reading, and so of errors,
    // repeatable.
    std::sort(fileNames.begin(), fileNames.end());
    return fileNames;
}

void TemplateLibrary::ReadAll(const ContentFiles& files, const std::vector<std::string>& relatives,
                              JsonFileBatch& parsed, bool whenCompiled) {
    parsed_ = &parsed;
    for (const std::string& relative : relatives) {
        constexpr std::string_view kFolder = "templates/", kExtension = ".json";
        // "templates/Gate.json" has 19 characters, less 10 and 5 leaves the 4 of "Gate". Each
        // relative must have this folder and extension, as Files gives them.
        std::string name = relative.substr(kFolder.size(), relative.size() - kFolder.size() - kExtension.size());
        Entry& entry = entries_[name];
        entry.display = files.Display(relative);
        // The shell exists before anything compiles, so Named can hand it out for templates whose
        // tree comes later.
        entry.shell = std::make_shared<ContentTemplate>(name);
        entry.broken = !Recover(context_.problems, [&] {
            RequirePlainName(name, "template", Place(entry.display));
            if (whenCompiled) {
                entry.relative = relative;
            } else {
                entry.document = parsed.Take(relative);
            }
        });
    }
}

namespace {

void AddContainedFiles(const nlohmann::json& value, std::vector<std::string>& files) {
    if (!value.is_structured()) return;
    // For arrays items() gives the index as key, so one loop walks both objects and arrays.
    // Repeated names are kept, and names are not checked here.
    for (const auto& [key, member] : value.items()) {
        if (key == "template" && member.is_string()) {
            files.push_back("templates/" + member.get_ref<const std::string&>() + ".json");
        } else {
            AddContainedFiles(member, files);
        }
    }
}

}  // namespace

std::vector<std::string> TemplateLibrary::ContainedFiles(const nlohmann::json& document) {
    std::vector<std::string> files;
    AddContainedFiles(document, files);
    return files;
}

void TemplateLibrary::CompileAll() {
    // A template contained in an earlier one already has its tree by the time the loop gets to it.
    for (auto& [name, entry] : entries_) {
        // Structured bindings are captured by name: clang 14 does not capture them implicitly.
        if (!entry.tree) Recover(context_.problems, [&, &name = name, &entry = entry] { Compile(name, entry); });
    }
}

TemplateLibrary::Entry& TemplateLibrary::Compile(const std::string& name, Entry& entry) {
    if (entry.broken) throw ContentError{{}, true};
    // The exchange empties relative, so the file is taken from the batch only once.
    if (!entry.relative.empty()) entry.document = parsed_->Take(std::exchange(entry.relative, {}));
    entry.compiling = true;
    compiling_.push_back(name);
    // Without a problem list the error leaves from here, skipping the clean-up below; CompileLate
    // then finds the unfinished names still in compiling_.
    entry.broken = !Recover(context_.problems,
                            [&] { entry.tree = CompileTemplate(entry.document, Place(entry.display), context_); });
    compiling_.pop_back();
    entry.compiling = false;
    // Thrown as already listed, so that a template containing this one fails too but adds no
    // second message.
    if (entry.broken) throw ContentError{{}, true};
    entry.shell->SetTree(entry.tree);
    parsed_->Discard(std::move(entry.document));  // compiled: the JSON is no longer needed
    return entry;
}

std::shared_ptr<const CompiledTree> TemplateLibrary::Contained(const std::string& name, const Place& at) {
    auto found = entries_.find(name);
    if (found == entries_.end()) at.Fail("unknown template '" + Printable(name) + "'" + DidYouMean(name, Names()));
    Entry& entry = found->second;
    // If Hall, Gate and Door are compiling and Door contains Gate, the message starts at Gate:
    // "Gate -> Door -> Gate". Hall only leads to the cycle and is left out.
    if (entry.compiling) {
        std::string cycle;
        auto first = std::find(compiling_.begin(), compiling_.end(), name);
        for (auto it = first; it != compiling_.end(); ++it) cycle += Printable(*it) + " -> ";
        at.Fail("template cycle: " + cycle + Printable(name));
    }
    return entry.tree ? entry.tree : Compile(name, entry).tree;
}

// Does not compile or look at compiling, so templates may name each other in fields without that
// being a cycle. The weak pointer lasts only as long as someone owns the shell.
std::weak_ptr<const Template> TemplateLibrary::Named(const std::string& name, const Place& at) const {
    auto found = entries_.find(name);
    if (found == entries_.end()) at.Fail("unknown template '" + Printable(name) + "'" + DidYouMean(name, Names()));
    return found->second.shell;
}

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

bool TemplateLibrary::CompileLate(const std::function<void()>& compile, std::string& problem) {
    try {
        compile();
        return true;
    } catch (const ContentError& e) {
        // A listed error carries no new message, so problem stays as the caller had it while the
        // result is still false.
        if (!e.listed) problem = e.message;
        // The failure left every template it was compiling half done.
        for (const std::string& name : compiling_) {
            Entry& entry = entries_.find(name)->second;
            entry.compiling = false;
            entry.broken = true;
        }
        compiling_.clear();
        return false;
    }
}

bool TemplateLibrary::CompileWhenUsed(const std::string& name, std::string& problem) {
    auto found = entries_.find(name);
    if (found == entries_.end()) return false;
    Entry& entry = found->second;
    return entry.tree || CompileLate([&] { Compile(name, entry); }, problem);
}

TemplateMap TemplateLibrary::CompileWhenBuilt() {
    TemplateMap templates;
    for (auto& [name, entry] : entries_) {
        // The shell is given this library's address, and entries_ keeps sharing the shells, unlike
        // in Release.
        entry.shell->CompileWhenBuilt(this);
        templates.emplace(name, entry.shell);
    }
    return templates;
}

TemplateMap TemplateLibrary::Release() {
    TemplateMap templates;
    // The shells move to the caller, who then owns them; the library is left empty and finds no
    // names afterwards.
    for (auto& [name, entry] : entries_) templates.emplace(name, std::move(entry.shell));
    entries_.clear();
    return templates;
}

}  // namespace holdout::data
