#pragma once

// The game's content folder, loaded once for the whole test program (with every type
// registered), for tests that build worlds of the real scenes and templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_content.h"
#include "app/type_registration.h"

namespace holdout::test {

// Worlds attach it and may build from it; its compiled files do not change.
inline GameContent& Game() {
    static const std::unique_ptr<GameContent> content = [] {
        RegisterAllTypes();
        std::string error;
        auto loaded = LoadGameContent(HOLDOUT_CONTENT_DIR, error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }();
    return *content;
}

}  // namespace holdout::test
