#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/clip_library.h"
#include "platform/data/content.h"

namespace holdout {

class Window;
class World;

// Everything the program's worlds build from, read and checked once at start-up.
struct GameContent {
    std::unique_ptr<Content> scenes;  // scenes, templates and the build list
    std::shared_ptr<const ClipLibrary> clips;
    // The start-up scene checks' pass was read from the cache folder: the scenes and templates
    // are compiled when first built.
    bool checkedBefore = false;
    std::string cacheProblem;  // why the cache folder's note of a pass was of no use; empty when it was
};

// Every problem of the content folder, one line each, "FILE: JSON.PATH: what is wrong; what
// would be right": its files (scenes, templates, clips, state machines) and, once they load,
// what their scenes show when built (SceneProblems); empty when nothing is wrong.
std::vector<std::string> ContentProblems(const std::string& contentDir);

// The content folder's files, or nullptr with every problem line in error (exit status 2).
// With a cache folder, content that loaded and passed the start-up scene checks before, the
// same content in the same program, is neither checked nor compiled in full again; a pass
// of content without warnings is noted there. firstScene: the scene the program builds first
// (empty: the first of the build list).
std::unique_ptr<GameContent> LoadGameContent(const std::string& contentDir, std::string& error,
                                             const std::string& cacheFolder = {}, const std::string& firstScene = {});

// Makes world build its scenes and animations from content, which must outlive it; the
// content's warnings go to the world's log.
void AttachContent(World& world, GameContent& content);

// Sets up a game world, for play and sim alike: the engine systems with the records at
// recordsPath, the game's look axes declared, the renderer when there is a window (which
// must outlive the world), then AttachContent.
void SetUpGameWorld(World& world, GameContent& content, const std::string& recordsPath, Window* window = nullptr);

// Keeps the scenes' navigation meshes in the user's cache folder between runs, and says in
// the world's log why the folder's note of passed start-up checks was of no use, if it was not.
void UseDiskCache(World& world, const GameContent& content);

// The user's cache folder, or none with noCache.
std::string CacheFolder(bool noCache);

}  // namespace holdout
