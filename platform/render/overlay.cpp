#include "platform/render/overlay.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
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
constexpr float kFontBakePixels = 52;  // the default font, baked at 4x its design size

ImU32 ToU32(Color c, float alphaScale = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f),
                                                 std::clamp(c.a * alphaScale, 0.0f, 1.0f)));
}

ImVec2 Min(ScreenRect r) { return {r.x, r.y}; }
ImVec2 Max(ScreenRect r) { return {r.x + r.width, r.y + r.height}; }
ImVec2 Centre(ScreenRect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

template <class T>
const T* Live(const Object& object) {
    const T* component = object.GetComponent<T>();
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

}  // namespace

struct Overlay::State {
    Log& log;
    ImGuiContext* context = nullptr;
    bool ready = false;
    struct Texture {
        std::string name;
        GLuint id = 0;
    };
    std::vector<Texture> textures;  // made on first use; no more than the table has
    std::vector<std::string> unknownTextures;  // named once each in the log

    // What one frame draws with.
    ImDrawList* list = nullptr;
    ImFont* font = nullptr;
    float scale = 1;  // screen pixels per reference pixel

    explicit State(Log& l) : log(l) {}

    ImTextureID TextureFor(std::string_view name) {
        if (!KnownTexture(name)) {
            bool reported = std::find(unknownTextures.begin(), unknownTextures.end(), name) != unknownTextures.end();
            if (!reported && unknownTextures.size() < kMaxReportedTextures) {
                unknownTextures.emplace_back(name);
                log.Warning("renderer: no texture named \"" + std::string(name) + "\"; it draws as its tint alone");
            }
            name = "white";
        }
        for (const Texture& t : textures) {
            if (t.name == name) return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t.id));
        }
        TexturePixels pixels = GenerateTexture(name);
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.rgba.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        textures.push_back({std::string(name), id});
        return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id));
    }

    void Label(std::string_view text, ScreenRect r, float pixels, Color color, TextAlignment alignment,
               float alpha = 1) {
        std::vector<std::string_view> lines;
        for (size_t start = 0;;) {
            size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        float shadowOffset = std::max(1.0f, pixels / 20);
        ImU32 shadow = ToU32({0, 0, 0, 0.55f}, color.a * alpha);
        ImU32 fill = ToU32(color, alpha);
        float y = r.y + (r.height - pixels * static_cast<float>(lines.size())) / 2;
        for (std::string_view line : lines) {
            const char* begin = line.data();
            const char* end = line.data() + line.size();
            float width = font->CalcTextSizeA(pixels, FLT_MAX, 0, begin, end).x;
            float x = alignment == TextAlignment::Left     ? r.x
                      : alignment == TextAlignment::Center ? r.x + (r.width - width) / 2
                                                           : r.x + r.width - width;
            list->AddText(font, pixels, {x + shadowOffset, y + shadowOffset}, shadow, begin, end);
            list->AddText(font, pixels, {x, y}, fill, begin, end);
            y += pixels;
        }
    }

    void RoundControl(ScreenRect r, Color color, float alpha) {
        float radius = std::min(r.width, r.height) / 2;
        list->AddCircleFilled(Centre(r), radius, ToU32(color, alpha), 48);
        list->AddCircle(Centre(r), radius, ToU32({1, 1, 1, 0.55f}, alpha), 48, 2 * scale);
    }

    // A walking stick filling r: its ring and its resting knob.
    void StickControl(ScreenRect r, Color color, float alpha) {
        float radius = std::min(r.width, r.height) / 2;
        list->AddCircleFilled(Centre(r), radius, ToU32(color, alpha), 48);
        list->AddCircle(Centre(r), radius, ToU32({1, 1, 1, 0.35f}, alpha), 48, 2 * scale);
        list->AddCircleFilled(Centre(r), radius * 0.4f, ToU32({1, 1, 1, 0.3f}, alpha), 32);
    }

    // While the controls are arranged: each one's rectangle and its corner handle.
    void ArrangeMarks(const Object& control, float width, float height) {
        ScreenRect r = LayoutRect(control, width, height);
        list->AddRect(Min(r), Max(r), ToU32({1, 0.85f, 0.3f, 0.9f}), 0, 0, 2 * scale);
        ScreenRect handle = TouchSource::ResizeHandle(r, height);
        list->AddRectFilled(Min(handle), Max(handle), ToU32({1, 0.85f, 0.3f, 0.95f}), 4 * scale);
        list->AddRect(Min(handle), Max(handle), ToU32({0, 0, 0, 0.8f}), 4 * scale, 0, 2 * scale);
    }

    void SliderBar(const Slider& slider, ScreenRect r) {
        float span = slider.maxValue - slider.minValue;
        float fraction = span > 0 ? std::clamp((slider.value - slider.minValue) / span, 0.0f, 1.0f) : 1.0f;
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
        if (!image && !text && !slider && !button && !control && !stick) return;
        ScreenRect r = LayoutRect(object, width, height);
        if (stick) {
            StickControl(r, image ? image->color : Color{1, 1, 1, 0.08f}, alpha);
        } else if (control) {
            RoundControl(r, image ? image->color : Color{1, 1, 1, 0.25f}, alpha);
        } else if (image && !image->texture.empty()) {
            list->AddImage(TextureFor(image->texture), Min(r), Max(r), {0, 0}, {1, 1}, ToU32(image->color));
        } else if (image) {
            list->AddRectFilled(Min(r), Max(r), ToU32(image->color));
        }
        if (button && !control) {
            if (!image) list->AddRectFilled(Min(r), Max(r), ToU32({0.22f, 0.25f, 0.3f, 1}));
            list->AddRect(Min(r), Max(r), ToU32({1, 1, 1, 0.3f}), 0, 0, 2 * scale);
        }
        if (slider) SliderBar(*slider, r);
        if (text && !text->text.empty()) {
            Label(text->text, r, static_cast<float>(std::max(text->fontSize, 1)) * scale, text->color,
                  text->Alignment(), alpha);
        }
    }

    // The touch source's own stick, centred in its stick area.
    void Stick(const TouchSource& touch, float width, float height, float alpha) {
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
            list->AddLine({line.fromX, line.fromY}, {line.toX, line.toY}, ToU32(line.color), std::max(line.width, 1.0f));
        }
        for (const GuiLabelDraw& label : gui.LabelDraws()) {
            Label(label.text, label.rect, std::max(label.pixels, 1.0f), label.color, label.alignment);
        }
    }
};

Overlay::Overlay(Log& log) : state_(std::make_unique<State>(log)) {
    IMGUI_CHECKVERSION();
    state_->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(state_->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImFontConfig font;
    font.SizePixels = kFontBakePixels;
    io.Fonts->AddFontDefault(&font);
    state_->ready = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!state_->ready) log.Error("renderer: the overlay cannot start on this OpenGL driver; no UI is drawn");
}

Overlay::~Overlay() {
    ImGui::SetCurrentContext(state_->context);
    if (state_->ready) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(state_->context);
    for (const State::Texture& t : state_->textures) glDeleteTextures(1, &t.id);
}

void Overlay::Draw(World& world, int width, int height, const TouchSource* touch) {
    if (!state_->ready || width <= 0 || height <= 0) return;
    ImGui::SetCurrentContext(state_->context);
    ImGuiIO& io = ImGui::GetIO();
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    io.DisplaySize = {w, h};
    io.DeltaTime = world.UnscaledDeltaTime() > 0 ? world.UnscaledDeltaTime() : 1.0f / 60;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    State& s = *state_;
    s.list = ImGui::GetBackgroundDrawList();
    s.font = ImGui::GetFont();
    s.scale = h / RectTransform::kReferenceHeight;

    // Hidden on-screen controls take their labels with them; being arranged, they show.
    const Input* input = world.Find<Input>();
    const bool arranging = input && input->arrangingControls;
    const bool touchHidden = touch && !touch->controlsShown && !arranging;
    const float controlsAlpha = input ? std::clamp(input->controlsOpacity, 0.0f, 1.0f) : 1.0f;
    bool controlsShown = false;
    std::vector<const Object*> arranged;
    for (const Object* object : world.AllObjects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        const bool onControl = object->GetComponentInParent<VirtualButton>() || object->GetComponentInParent<TouchStick>();
        if (touchHidden && onControl) continue;
        s.Element(*object, w, h, onControl ? controlsAlpha : 1.0f);
        const bool isControl = Live<VirtualButton>(*object) || Live<TouchStick>(*object);
        controlsShown = controlsShown || isControl;
        if (arranging && isControl) arranged.push_back(object);
    }
    for (const Object* control : arranged) s.ArrangeMarks(*control, w, h);
    // A scene without a stick of its own gets the touch source's. It is drawn last of the
    // controls, so it would sit over a pause menu: paused, the game takes no walking anyway.
    if (touch && controlsShown && world.TimeScale() > 0 && !world.FindFirst<TouchStick>()) {
        s.Stick(*touch, w, h, controlsAlpha);
    }
    if (const Gui* gui = world.Find<Gui>()) s.GuiDraws(*gui);

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace holdout
