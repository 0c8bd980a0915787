#include "platform/ui/gui.h"

#include "platform/core/world.h"

namespace holdout {

Gui::Gui(World& world) : world_(world) {}

void Gui::BeginFrame() {
    draws_.clear();
    overflowReported_ = false;
}

void Gui::SetScreenSize(float widthPixels, float heightPixels) {
    if (widthPixels < 1 || heightPixels < 1) return;
    screenWidth_ = widthPixels;
    screenHeight_ = heightPixels;
}

void Gui::DrawTexture(ScreenRect rect, std::string_view texture, Color tint) {
    if (texture.empty()) return;
    if (draws_.size() >= kMaxDrawsPerFrame) {
        if (!overflowReported_) {
            world_.GetLog().Warning("GUI pass: more than " + std::to_string(kMaxDrawsPerFrame) +
                                    " texture draws in one frame; the rest are dropped");
            overflowReported_ = true;
        }
        return;
    }
    draws_.push_back({rect, std::string(texture), tint});
}

}  // namespace holdout
