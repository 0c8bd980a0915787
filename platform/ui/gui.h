#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/text.h"

namespace holdout {

class World;

struct GuiTextureDraw {
    ScreenRect rect;  // screen pixels
    std::string texture;
    Color tint;  // multiplies the texture; alpha may exceed 1, the renderer clamps
};

// A filled rectangle with rounded corners and an outline (none at width 0).
struct GuiPanelDraw {
    ScreenRect rect;  // screen pixels
    Color fill;
    float cornerRadius;  // screen pixels, >= 0
    Color outline;
    float outlineWidth;  // screen pixels, >= 0
};

// A straight stroke from one point to another.
struct GuiLineDraw {
    float fromX, fromY;  // screen pixels
    float toX, toY;      // screen pixels
    Color color;
    float width;  // screen pixels, > 0
};

// Text centred vertically in rect, placed across it by alignment; lines split at '\n'.
struct GuiLabelDraw {
    ScreenRect rect;  // screen pixels
    std::string text;
    float pixels;  // line height in screen pixels, > 0
    Color color;
    TextAlignment alignment;
};

// The immediate-mode GUI pass: components draw from OnGUI, systems after them (the ad
// client's card); the frame's draws are kept until the next frame begins, for the renderer
// (or a test) to read. Headless, nothing reads them. The renderer draws them over the UI
// elements: the textures, then the panels, then the lines, then the labels. Also the one place that knows
// the screen's size.
class Gui : public System {
public:
    static constexpr size_t kMaxDrawsPerFrame = 1024;  // of every kind; further draws are dropped, with a warning
    static constexpr float kDefaultScreenWidth = 1280;
    static constexpr float kDefaultScreenHeight = 720;

    explicit Gui(World& world);

    void BeginFrame() override;

    float ScreenWidth() const { return screenWidth_; }    // pixels
    float ScreenHeight() const { return screenHeight_; }  // pixels
    ScreenRect FullScreen() const { return {0, 0, screenWidth_, screenHeight_}; }
    void SetScreenSize(float widthPixels, float heightPixels);  // sizes below 1 are ignored

    // A texture stretched over rect, tinted. An empty texture name draws nothing.
    void DrawTexture(ScreenRect rect, std::string_view texture, Color tint);
    void DrawTexture(std::string_view texture, Color tint) { DrawTexture(FullScreen(), texture, tint); }

    void DrawPanel(const GuiPanelDraw& panel);
    void DrawLine(const GuiLineDraw& line);
    void DrawLabel(const GuiLabelDraw& label);  // an empty text draws nothing

    const std::vector<GuiTextureDraw>& TextureDraws() const { return draws_; }
    const std::vector<GuiPanelDraw>& PanelDraws() const { return panels_; }
    const std::vector<GuiLineDraw>& LineDraws() const { return lines_; }
    const std::vector<GuiLabelDraw>& LabelDraws() const { return labels_; }

private:
    bool WithinBudget();

    World& world_;
    float screenWidth_ = kDefaultScreenWidth;
    float screenHeight_ = kDefaultScreenHeight;
    std::vector<GuiTextureDraw> draws_;
    std::vector<GuiPanelDraw> panels_;
    std::vector<GuiLineDraw> lines_;
    std::vector<GuiLabelDraw> labels_;
    bool overflowReported_ = false;
};

}  // namespace holdout
