/*
 * Collects one frame's draws in four lists, one for each kind, which share a single budget.
 * BeginFrame empties them, the draw calls append copies, and the lists stay readable until the
 * next BeginFrame.
 */
#include "platform/ui/gui.h"

#include "platform/core/world.h"

namespace holdout {

Gui::Gui(World& world) : world_(world) {}

void Gui::BeginFrame() {
    draws_.clear();
    panels_.clear();
    lines_.clear();
    labels_.clear();
    overflowReported_ = false;
}

void Gui::SetScreenSize(float widthPixels, float heightPixels) {
    if (widthPixels < 1 || heightPixels < 1) return;
    screenWidth_ = widthPixels;
    screenHeight_ = heightPixels;
}

bool Gui::WithinBudget() {
    // Counts all four lists before the push: with 1023 draws kept one more fits, with 1024 it is
    // refused.
    if (draws_.size() + panels_.size() + lines_.size() + labels_.size() < kMaxDrawsPerFrame) return true;
    if (!overflowReported_) {
        world_.GetLog().Warning("GUI pass: more than " + std::to_string(kMaxDrawsPerFrame) +
                                " draws in one frame; the rest are dropped");
        // Limits the warning to one a frame, however many draws are dropped; BeginFrame clears the
        // flag.
        overflowReported_ = true;
    }
    return false;
}

void Gui::DrawTexture(ScreenRect rect, std::string_view texture, Color tint) {
    if (!texture.empty() && WithinBudget()) draws_.push_back({rect, std::string(texture), tint});
}

void Gui::DrawPanel(const GuiPanelDraw& panel) {
    if (WithinBudget()) panels_.push_back(panel);
}

void Gui::DrawLine(const GuiLineDraw& line) {
    if (WithinBudget()) lines_.push_back(line);
}

void Gui::DrawLabel(const GuiLabelDraw& label) {
    if (!label.text.empty() && WithinBudget()) labels_.push_back(label);
}

}  // namespace holdout
