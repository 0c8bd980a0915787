/*
 * Checks two mappings: from a renderer's name and thread count to a starting graphics level, and
 * from a level to its drawing settings. The calls share no state and need no order.
 */
#include "platform/render/graphics_levels.h"

#include <gtest/gtest.h>

namespace holdout::test {
namespace {

TEST(GraphicsLevels, ASoftwareRasteriserStartsAtTheLevelItsThreadsHoldAGpuAtHigh) {
    struct Case {
        const char* renderer;
        unsigned threads;
        GraphicsLevel suggested;
    };
    // The rows with 4 and 3 threads pin llvmpipe's boundary between Medium and Low; the Intel row
    // shows that a single thread does not hold a GPU below High.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 16, GraphicsLevel::Medium},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, GraphicsLevel::Medium},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 3, GraphicsLevel::Low},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1, GraphicsLevel::Low},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0, GraphicsLevel::Low},  // LP_NUM_THREADS=0: on the caller's thread
        {"softpipe", 8, GraphicsLevel::Medium},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 1, GraphicsLevel::High},
        {"", 8, GraphicsLevel::High},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SuggestedLevel(c.renderer, c.threads), c.suggested) << c.renderer << " " << c.threads;
}

TEST(GraphicsLevels, EachLevelUpDrawsMoreOfTheView) {
    const LevelSettings low = SettingsOf(GraphicsLevel::Low), medium = SettingsOf(GraphicsLevel::Medium),
                        high = SettingsOf(GraphicsLevel::High);
    EXPECT_EQ(high.renderScale, 1.0f);
    // Neighbours may tie where equality is allowed, but from Low to High both numbers must rise.
    EXPECT_LT(low.renderScale, medium.renderScale);
    EXPECT_LE(medium.renderScale, high.renderScale);
    EXPECT_LE(low.shadowMapPixels, medium.shadowMapPixels);
    EXPECT_LT(medium.shadowMapPixels, high.shadowMapPixels);
    EXPECT_TRUE(high.smoothEdges && high.softShadows);
}

}  // namespace
}  // namespace holdout::test
