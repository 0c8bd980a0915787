/*
 * Draws the 2D layer over a frame: the world's UI components and the GUI pass's recorded shapes go
 * into one ImGui draw list, which OpenGL then renders. Draw fills State's per-frame fields, passes
 * each visible object to Element, and adds the arranging marks, the touch source's stick and the
 * GUI shapes; what is added later covers what came earlier. Component sizes such as fonts and
 * corner radii are multiplied by scale, while GUI shapes are taken as screen pixels. Textures are
 * made on first use and kept until destruction, so the GL context must be current throughout.
 */
#include "platform/render/overlay.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>  // ShadeVertsLinearColorGradientKeepAlpha

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_source.h"
#include "platform/input/touch_stick.h"
#include "platform/input/virtual_button.h"
#include "platform/render/textures.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace holdout {

namespace {

constexpr size_t kMaxReportedTextures = 64;  // unknown names named in the log; the rest quietly
// Text of other sizes is scaled from these glyphs, so the large bake keeps big headings from
// blurring, at the cost of a bigger font texture.
constexpr float kFontBakePixels = 52;        // the default font, baked at 4x its design size

// Alpha is scaled before it is clamped, and each channel is clamped before packing, so callers may
// pass values above 1. Alpha 0.55 at a scale of 0.5 becomes 0.275, stored as 70 of 255.
ImU32 ToU32(Color c, float alphaScale = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f),
                                                 std::clamp(c.a * alphaScale, 0.0f, 1.0f)));
}

Color Scaled(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
// An amount of 0 leaves the colour alone and 1 gives white: a channel of 0.2 moved by 0.35 becomes
// 0.48.
Color TowardWhite(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

// Shades the vertices a list gained since first from one colour at top to another at bottom,
// keeping each vertex's own alpha.
void ShadeDown(ImDrawList* list, int first, float top, float bottom, Color upper, Color lower) {
    // Both gradient points share x 0, so only a vertex's height picks its colour; above top and
    // below bottom the end colours hold. Keeping vertex alpha preserves the soft antialiased
    // edges, and the alpha of upper and lower has no effect.
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(list, first, list->VtxBuffer.Size, {0, top}, {0, bottom},
                                                  ToU32(upper), ToU32(lower));
}

ImVec2 Min(ScreenRect r) { return {r.x, r.y}; }
ImVec2 Max(ScreenRect r) { return {r.x + r.width, r.y + r.height}; }
ImVec2 Centre(ScreenRect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// A disabled or inactive component counts the same as a missing one, so callers need only one null
// check.
template <class T>
const T* Live(const Object& object) {
    const T* component = object.GetComponent<T>();
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

}  // namespace

// The context and texture cache last as long as the overlay. The fields under "What one frame
// draws with" are borrowed pointers and values that Draw must set before it calls any drawing
// method here.
struct Overlay::State {
    Log& log;
    ImGuiContext* context = nullptr;
    // False when the OpenGL backend failed to start: Draw then does nothing and the destructor
    // skips the backend's shutdown.
    bool ready = false;
    struct Texture {
        std::string name;
        GLuint id = 0;
    };
    std::vector<Texture> textures;             // made on first use; no more than the table has
    std::vector<std::string> unknownTextures;  // named once each in the log

    // What one frame draws with.
    ImDrawList* list = nullptr;
    ImFont* font = nullptr;
    float scale = 1;  // screen pixels per reference pixel
    // Null when there is no touch source; Pressed then reports no button as pressed.
    const TouchSource* touch = nullptr;
    const Input* input = nullptr;

    explicit State(Log& l) : log(l) {}

    // Finds or makes the texture for a name and returns its GL id in the form ImGui's OpenGL
    // backend expects.
    ImTextureID TextureFor(std::string_view name) {
        if (!KnownTexture(name)) {
            bool reported = std::find(unknownTextures.begin(), unknownTextures.end(), name) != unknownTextures.end();
            if (!reported && unknownTextures.size() < kMaxReportedTextures) {
                unknownTextures.emplace_back(name);
                log.Warning("renderer: no texture named \"" + std::string(name) + "\"; it draws as its tint alone");
            }
            // Swapping the name before the lookup lets all unknown names share one cached texture,
            // so bad names cannot fill the cache.
            name = "white";
        }
        for (const Texture& t : textures) {
            if (t.name == name) return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t.id));
        }
        TexturePixels pixels = GenerateTexture(name);
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // The default minifying filter reads mipmaps; with only level 0 uploaded, the texture
        // would be incomplete and would not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Without clamping, linear filtering at a border would blend in texels from the opposite
        // side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.rgba.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        // The name is copied because the view may point at a caller's string that does not outlive
        // the frame.
        textures.push_back({std::string(name), id});
        return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id));
    }

    void Label(std::string_view text, ScreenRect r, float pixels, Color color, TextAlignment alignment,
               TextStyle style = TextStyle::Plain, float alpha = 1) {
        // The views point into text, which only has to live for this call. Empty text gives one
        // empty line, and a trailing newline adds an empty last line that still counts towards the
        // height.
        std::vector<std::string_view> lines;
        for (size_t start = 0;;) {
            size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        // A twentieth of the text size, so 40 pixel text gets a shadow 2 pixels away, but at least
        // 1 so that small text keeps one.
        float shadowOffset = std::max(1.0f, pixels / 20);
        ImU32 shadow = ToU32({0, 0, 0, 0.55f}, color.a * alpha);
        ImU32 fill = ToU32(color, alpha);
        // The block of lines is centred in the rectangle: two 20 pixel lines in a height of 60
        // start 10 below its top. Nothing is wrapped or clipped, so a taller block spills equally
        // above and below.
        float y = r.y + (r.height - pixels * static_cast<float>(lines.size())) / 2;
        for (std::string_view line : lines) {
            const char* begin = line.data();
            const char* end = line.data() + line.size();
            const bool title = style == TextStyle::Title;
            // Titles are measured by the same layout that draws them; the font's own measure would
            // include the room around each letter and put centred or right-aligned titles off.
            float width = title ? TitleWidth(line, pixels) : font->CalcTextSizeA(pixels, FLT_MAX, 0, begin, end).x;
            float x = alignment == TextAlignment::Left     ? r.x
                      : alignment == TextAlignment::Center ? r.x + (r.width - width) / 2
                                                           : r.x + r.width - width;
            if (title) {
                // TitleLine has no alpha parameter, so the fade is folded into the colour; it also
                // draws its own shadow.
                TitleLine(line, x, y, pixels, {color.r, color.g, color.b, color.a * alpha});
            } else {
                list->AddText(font, pixels, {x + shadowOffset, y + shadowOffset}, shadow, begin, end);
                list->AddText(font, pixels, {x, y}, fill, begin, end);
            }
            y += pixels;
        }
    }

    // A heading's letters sit side by side by their ink, a fixed gap apart, so a word reads
    // as one word whatever room the font leaves around each letter.
    float TitleGap(float pixels) const { return pixels * 0.07f; }
    // Walks the line once, calling each with a letter and the x offset to draw it at, and returns
    // the width of the ink. Measuring and drawing both come through here, so they cannot disagree.
    template <class EachLetter>
    float LayOutTitle(std::string_view line, float pixels, EachLetter each) const {
        // Glyph metrics are in baked pixels; for 26 pixel text from a 52 pixel bake this is 0.5.
        const float toPixels = pixels / font->FontSize;
        float pen = 0, width = 0;
        for (const char* at = line.data(); at < line.data() + line.size();) {
            unsigned int c = 0;
            // Moving on by at least one byte guarantees that the loop ends, whatever the decoder
            // returns.
            at += std::max(1, ImTextCharFromUtf8(&c, at, line.data() + line.size()));
            const auto letter = static_cast<ImWchar>(c);
            const ImFontGlyph* glyph = font->FindGlyph(letter);
            if (!glyph) continue;
            // A glyph without ink, such as a space, moves the pen by its full advance but leaves
            // width alone, so trailing spaces do not shift a centred title.
            if (!glyph->Visible) {
                pen += glyph->AdvanceX * toPixels;
                continue;
            }
            // RenderChar adds the glyph's left bearing X0, so it is taken off here to start the
            // ink at the pen. With toPixels 0.5, X0 8, X1 40 and the pen at 100, the letter is
            // placed at 96 and its ink runs from 100 to 116.
            each(letter, pen - glyph->X0 * toPixels);
            pen += (glyph->X1 - glyph->X0) * toPixels;
            // Recorded before the gap is added, so the gap after the last letter is not part of
            // the width.
            width = pen;
            pen += TitleGap(pixels);
        }
        return width;
    }

    // A walking stick filling r: its ring and its resting knob.
    void StickControl(ScreenRect r, Color color, float alpha) {
        // The shorter side sets the circle, which stays round and inside a rectangle that is not
        // square.
        float radius = std::min(r.width, r.height) / 2;
        list->AddCircleFilled(Centre(r), radius, ToU32(color, alpha), 48);
        list->AddCircle(Centre(r), radius, ToU32({1, 1, 1, 0.35f}, alpha), 48, 2 * scale);
        list->AddCircleFilled(Centre(r), radius * 0.4f, ToU32({1, 1, 1, 0.3f}, alpha), 32);
    }

    // While the controls are arranged: each one's rectangle and its corner handle.
    void ArrangeMarks(const Object& control, float width, float height) {
        ScreenRect r = LayoutRect(control, width, height);
        list->AddRect(Min(r), Max(r), ToU32({1, 0.85f, 0.3f, 0.9f}), 0, 0, 2 * scale);
        // The handle's rectangle comes from TouchSource itself, so the mark follows whatever size
        // and place the touch source gives it.
        ScreenRect handle = TouchSource::ResizeHandle(r, height);
        list->AddRectFilled(Min(handle), Max(handle), ToU32({1, 0.85f, 0.3f, 0.95f}), 4 * scale);
        list->AddRect(Min(handle), Max(handle), ToU32({0, 0, 0, 0.8f}), 4 * scale, 0, 2 * scale);
    }
    // Runs the layout with a callback that draws nothing, just for the width it returns.
    float TitleWidth(std::string_view line, float pixels) const {
        return LayOutTitle(line, pixels, [](ImWchar, float) {});
    }
    // Builds a heading from stacked copies of the line, back to front: a shadow, a dark outline,
    // then a thickened fill with a gradient.
    void TitleLine(std::string_view line, float x, float y, float pixels, Color color) {
        auto letters = [&](ImVec2 offset, ImU32 tint) {
            LayOutTitle(line, pixels, [&](ImWchar letter, float at) {
                font->RenderChar(list, pixels, {x + at + offset.x, y + offset.y}, tint, letter);
            });
        };
        const float outline = std::max(1.0f, pixels * 0.045f);
        letters({pixels * 0.06f, pixels * 0.09f}, ToU32({0, 0, 0, 0.6f}, color.a));
        const ImU32 edge = ToU32(Scaled(color, 0.22f));
        // Twelve copies, 30 degrees apart on a circle of the outline's radius, merge into an even
        // border; at 40 pixels that radius is 1.8.
        for (int i = 0; i < 12; ++i) {
            const float angle = static_cast<float>(i) * 6.2831853f / 12;
            letters({std::cos(angle) * outline, std::sin(angle) * outline}, edge);
        }
        // Taken after the shadow and outline, so that the gradient recolours only the fill's
        // vertices.
        const int first = list->VtxBuffer.Size;
        // Three copies, each a little further right, thicken the strokes: at 40 pixels they sit at
        // 0, 0.54 and 1.08.
        for (float thicken : {0.0f, 0.5f, 1.0f}) letters({thicken * outline * 0.6f, 0}, ToU32(color));
        ShadeDown(list, first, y + pixels * 0.15f, y + pixels * 0.85f, TowardWhite(color, 0.35f),
                  {color.r * 0.9f, color.g * 0.5f, color.b * 0.3f, color.a});
    }

    void RoundControl(ScreenRect r, Color color, bool held, float alpha) {
        float radius = std::min(r.width, r.height) / 2;
        // A held control is more opaque, so the default alpha of 0.25 becomes 0.55. The cap at 1
        // comes before the fade, so a strong colour at half opacity still ends at 0.5.
        Color fill = held ? Color{color.r, color.g, color.b, std::min(1.0f, color.a * 2.2f)} : color;
        list->AddCircleFilled(Centre(r), radius, ToU32(fill, alpha), 48);
        // The held ring is thicker but drawn further in, which keeps it on the disc: at radius 50
        // and scale 1 it covers 45.5 to 48.5.
        list->AddCircle(Centre(r), held ? radius * 0.94f : radius, ToU32({1, 1, 1, held ? 0.9f : 0.55f}, alpha), 48,
                        (held ? 3 : 2) * scale);
    }

    // How far a button's face sinks when pressed, and how thick its edge below is at rest.
    float ButtonDepth() const { return std::max(2.0f, 5 * scale); }

    // A button: a rounded face shaded from light to dark over a darker edge and its shadow;
    // pressed, the face sinks onto its edge and darkens.
    void ButtonFace(ScreenRect r, Color base, bool pressed) {
        // A quarter of the height up to 16 reference pixels: at scale 1, a height of 40 gives 10
        // and a height of 100 gives 16.
        const float rounding = std::min(r.height * 0.25f, 16 * scale);
        const float depth = ButtonDepth();
        // The shadow and the edge reach below r by the button's depth, so a layout needs some room
        // under a button.
        list->AddRectFilled({r.x + scale, r.y + depth + 3 * scale},
                            {r.x + r.width - scale, r.y + r.height + depth + 3 * scale},
                            ToU32({0, 0, 0, 0.35f}, base.a), rounding);
        ScreenRect face = r;
        if (pressed) {
            // The face lands exactly where the edge would be, so a pressed button draws no edge.
            face.y += depth;
        } else {
            list->AddRectFilled({r.x, r.y + depth}, {r.x + r.width, r.y + r.height + depth}, ToU32(Scaled(base, 0.5f)),
                                rounding);
        }
        const Color fill = pressed ? Scaled(base, 0.8f) : base;
        // Marks the start of the face's vertices; the shadow and edge before it, and the glint and
        // outline after the shading, keep their own colours.
        const int first = list->VtxBuffer.Size;
        list->AddRectFilled(Min(face), Max(face), ToU32(fill), rounding);
        ShadeDown(list, first, face.y, face.y + face.height, TowardWhite(fill, 0.2f), Scaled(fill, 0.78f));
        // The highlight stops short by the corner rounding at each end, so it stays on the
        // straight part of the top.
        const float glint = face.y + 2 * scale;
        list->AddLine({face.x + rounding, glint}, {face.x + face.width - rounding, glint},
                      ToU32({1, 1, 1, 0.3f}, base.a), 1.5f * scale);
        list->AddRect(Min(face), Max(face), ToU32({0, 0, 0, 0.5f}, base.a), rounding, 0, 1.5f * scale);
    }

    bool Pressed(const Button& button) const { return touch && touch->Pressing(button); }

    void SliderBar(const Slider& slider, ScreenRect r) {
        float span = slider.maxValue - slider.minValue;
        // A value outside the range is held at its ends, and an empty or reversed range shows as
        // full instead of dividing by zero.
        float fraction = span > 0 ? std::clamp((slider.value - slider.minValue) / span, 0.0f, 1.0f) : 1.0f;
        // The track is inset by half the height so the handle, 0.38 of the height in radius, stays
        // inside r at both ends. In a bar 200 by 20 at x 0, the track runs from 10 to 190 and a
        // fraction of 0.25 puts the handle at 55.
        float inset = r.height / 2;
        float left = r.x + inset, right = r.x + r.width - inset, middle = r.y + r.height / 2;
        float handleX = left + (right - left) * fraction;
        float thickness = std::max(2.0f, r.height * 0.15f);
        list->AddRectFilled({left, middle - thickness / 2}, {right, middle + thickness / 2}, ToU32({0, 0, 0, 0.45f}),
                            thickness / 2);
        list->AddRectFilled({left, middle - thickness / 2}, {handleX, middle + thickness / 2},
                            ToU32({0.95f, 0.75f, 0.2f, 1}), thickness / 2);
        list->AddCircleFilled({handleX, middle}, r.height * 0.38f, ToU32({0.95f, 0.95f, 0.95f, 1}), 32);
    }

    // One object's UI element, back to front: its fill, its control's look, its label; every
    // alpha scaled by alpha.
    void Element(const Object& object, float width, float height, float alpha) {
        const Image* image = Live<Image>(object);
        const Text* text = Live<Text>(object);
        const Slider* slider = Live<Slider>(object);
        const Button* button = Live<Button>(object);
        const VirtualButton* control = Live<VirtualButton>(object);
        const TouchStick* stick = Live<TouchStick>(object);
        // Leaves before the layout is worked out, as many objects may have nothing to draw.
        if (!image && !text && !slider && !button && !control && !stick) return;
        ScreenRect r = LayoutRect(object, width, height);
        const bool textured = image && !image->texture.empty();
        const float rounding = image ? std::max(image->cornerRadius, 0.0f) * scale : 0;
        // One look is chosen, in this order: stick, on-screen control, untextured button, texture,
        // plain fill. An Image beside a stick, control or untextured button lends only its colour,
        // and a textured button shows its picture in place of the drawn face.
        if (stick) {
            StickControl(r, image ? image->color : Color{1, 1, 1, 0.08f}, alpha);
        } else if (control) {
            RoundControl(r, image ? image->color : Color{1, 1, 1, 0.25f}, input && input->GetButton(control->button),
                         alpha);
        } else if (button && !textured) {
            ButtonFace(r, image ? image->color : Color{0.22f, 0.25f, 0.3f, 1}, Pressed(*button));
        } else if (textured) {
            list->AddImageRounded(TextureFor(image->texture), Min(r), Max(r), {0, 0}, {1, 1}, ToU32(image->color),
                                  rounding);
        } else if (image) {
            list->AddRectFilled(Min(r), Max(r), ToU32(image->color), rounding);
        }
        if (slider) SliderBar(*slider, r);
        if (text && !text->text.empty()) {
            // A button's label sinks with its face.
            const Button* owner = object.GetComponentInParent<Button>();
            // The background and slider are already drawn, so moving r here shifts the label
            // alone.
            if (owner && owner->IsActiveAndEnabled() && Pressed(*owner)) r.y += ButtonDepth();
            // Sizes below 1 are raised to 1, so the text keeps a positive size.
            Label(text->text, r, static_cast<float>(std::max(text->fontSize, 1)) * scale, text->color,
                  text->Alignment(), text->Style(), alpha);
        }
    }

    // The touch source's own stick, centred in its stick area.
    void Stick(const TouchSource& touch, float width, float height, float alpha) {
        // The stick area is in fractions of the screen: one starting at 0 and 0.4 wide has its
        // centre at 200 on a screen 1000 wide. The radius is a fraction of the height alone, which
        // keeps the stick round.
        float x = (touch.stickArea.x + touch.stickArea.width / 2) * width;
        float y = (touch.stickArea.y + touch.stickArea.height / 2) * height;
        float radius = touch.stickRadius * height;
        StickControl({x - radius, y - radius, 2 * radius, 2 * radius}, {1, 1, 1, 0.08f}, alpha);
    }

    void Panel(const GuiPanelDraw& panel) {
        list->AddRectFilled(Min(panel.rect), Max(panel.rect), ToU32(panel.fill), panel.cornerRadius);
        if (panel.outlineWidth > 0) {
            list->AddRect(Min(panel.rect), Max(panel.rect), ToU32(panel.outline), panel.cornerRadius, 0,
                          panel.outlineWidth);
        }
    }

    // What the GUI pass drew this frame: textures, then panels, then lines, then labels.
    void GuiDraws(const Gui& gui) {
        for (const GuiTextureDraw& draw : gui.TextureDraws()) {
            list->AddImage(TextureFor(draw.texture), Min(draw.rect), Max(draw.rect), {0, 0}, {1, 1}, ToU32(draw.tint));
        }
        for (const GuiPanelDraw& panel : gui.PanelDraws()) Panel(panel);
        for (const GuiLineDraw& line : gui.LineDraws()) {
            // Thinner lines are widened to one pixel so they do not fade out.
            list->AddLine({line.fromX, line.fromY}, {line.toX, line.toY}, ToU32(line.color),
                          std::max(line.width, 1.0f));
        }
        for (const GuiLabelDraw& label : gui.LabelDraws()) {
            Label(label.text, label.rect, std::max(label.pixels, 1.0f), label.color, label.alignment);
        }
    }
};

Overlay::Overlay(Log& log) : state_(std::make_unique<State>(log)) {
    IMGUI_CHECKVERSION();
    // Each overlay owns a context, and ImGui calls act on the current one, so Draw and the
    // destructor make it current again first.
    state_->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(state_->context);
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from reading or writing its settings and log files in the working
    // directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImFontConfig font;
    font.SizePixels = kFontBakePixels;
    io.Fonts->AddFontDefault(&font);
    // The string heads the backend's shaders, so the driver must accept GLSL 3.30 core.
    state_->ready = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!state_->ready) log.Error("renderer: the overlay cannot start on this OpenGL driver; no UI is drawn");
}

Overlay::~Overlay() {
    ImGui::SetCurrentContext(state_->context);
    // The backend keeps its data in the context, so it has to shut down before the context is
    // destroyed.
    if (state_->ready) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(state_->context);
    for (const State::Texture& t : state_->textures) glDeleteTextures(1, &t.id);
}

void Overlay::Draw(World& world, int width, int height, const TouchSource* touch) {
    // A window can have no area, for example while minimised; there is nothing to draw then.
    if (!state_->ready || width <= 0 || height <= 0) return;
    ImGui::SetCurrentContext(state_->context);
    ImGuiIO& io = ImGui::GetIO();
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    io.DisplaySize = {w, h};
    // ImGui requires a positive time step after its first frame, so a step of zero is replaced by
    // a sixtieth of a second.
    io.DeltaTime = world.UnscaledDeltaTime() > 0 ? world.UnscaledDeltaTime() : 1.0f / 60;
    // The backend goes first because it prepares its GL objects, including the font texture, for
    // the frame ImGui is about to start.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    State& s = *state_;
    // The background list needs no ImGui window and covers the whole display. It belongs to the
    // current frame, so it is fetched anew each time.
    s.list = ImGui::GetBackgroundDrawList();
    s.font = ImGui::GetFont();
    // Only the height sets the scale; a wider window gives more room, not larger text.
    s.scale = h / RectTransform::kReferenceHeight;
    s.touch = touch;
    s.input = world.Find<Input>();

    // Hidden on-screen controls take their labels with them; being arranged, they show.
    const Input* input = world.Find<Input>();
    const bool arranging = input && input->arrangingControls;
    const bool touchHidden = touch && !touch->controlsShown && !arranging;
    const float controlsAlpha = input ? std::clamp(input->controlsOpacity, 0.0f, 1.0f) : 1.0f;
    bool controlsShown = false;
    // Collected now and marked after the loop, so that no later element covers a handle.
    std::vector<const Object*> arranged;
    for (const Object* object : world.AllObjects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        // Looking up through the parents is what makes a label on a child object hide and fade
        // along with its control.
        const bool onControl = object->GetComponentInParent<VirtualButton>() ||
                               object->GetComponentInParent<TouchStick>();
        if (touchHidden && onControl) continue;
        s.Element(*object, w, h, onControl ? controlsAlpha : 1.0f);
        const bool isControl = Live<VirtualButton>(*object) || Live<TouchStick>(*object);
        // Reached only by objects that were not skipped, so hidden controls do not bring in the
        // touch source's stick below.
        controlsShown = controlsShown || isControl;
        if (arranging && isControl) arranged.push_back(object);
    }
    for (const Object* control : arranged) s.ArrangeMarks(*control, w, h);
    // A scene without a stick of its own gets the touch source's. It is drawn last of the
    // controls, so it would sit over a pause menu: paused, the game takes no walking anyway.
    if (touch && controlsShown && world.TimeScale() > 0 && !world.FindFirst<TouchStick>()) {
        s.Stick(*touch, w, h, controlsAlpha);
    }
    // Comes after all the components, so the GUI pass covers them, the stick included.
    if (const Gui* gui = world.Find<Gui>()) s.GuiDraws(*gui);

    // Closes the frame and builds the draw data, which the next call sends to the framebuffer
    // bound at the time.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace holdout
