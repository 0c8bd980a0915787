/*
 * Applies the player's stored arrangement of the on-screen controls and runs the panel for
 * changing it. Start records each control's made rectangle in made_, then lays the stored offsets
 * and size over it; DoneLayout and ResetLayout work from that same list. Nothing here moves a
 * control under a finger: a flag on the shared Input signals the arranging, and DoneLayout stores
 * the rectangles as it finds them. The opacity lives in Input too, follows the slider in Update
 * and reaches the records only through SaveOpacity.
 */
#include "game/flow/touch_layout.h"

#include <algorithm>

#include "game/flow/ui_objects.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/record_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace holdout {

namespace {

// Matches by object name, so a control renamed in content loses its records. The returned pointer
// stays valid, as it points into a constant table.
const record_keys::ControlLayoutKeys* KeysOf(const Object& control) {
    for (const auto& keys : record_keys::kControlLayouts) {
        if (keys.control == control.name) return &keys;
    }
    return nullptr;
}

RectTransform* RectOf(const ObjectRef& control) {
    Object* object = control.Get();
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

Slider* SliderOf(const ObjectRef& object) {
    Object* o = object.Get();
    return o ? o->GetComponent<Slider>() : nullptr;
}

}  // namespace

void TouchLayout::Start() {
    World& world = GetWorld();
    const RecordStore& records = world.Get<RecordStore>();
    for (const ObjectRef& control : controls) {
        const RectTransform* rect = RectOf(control);
        const record_keys::ControlLayoutKeys* keys = control ? KeysOf(*control.Get()) : nullptr;
        if (!rect || !keys) {
            world.GetLog().Warning("touch layout: '" + Printable(control ? control->name : "(none)") +
                                   "' is not an arrangeable control with a layout rectangle; it stays as it is");
            continue;
        }
        // Captured before any record is applied, since stored sizes are shares of these values and
        // ResetLayout returns to them.
        made_.push_back({control, keys, rect->offsetX, rect->offsetY, rect->width, rect->height});
    }
    for (const Made& m : made_) {
        // Needs no null test: the loop above kept only controls that have a rectangle.
        RectTransform* rect = RectOf(m.control);
        // A stored 1.5 makes a control of width 200 into 300, and a stored 50 is held to 10. Width
        // and height share the factor, so the proportions stay.
        const float size = std::clamp(records.GetFloat(m.keys->size, 1),
                                      static_cast<float>(record_keys::kLayoutSizeMin),
                                      static_cast<float>(record_keys::kLayoutSizeMax));
        rect->offsetX = records.GetFloat(m.keys->x, m.offsetX);
        rect->offsetY = records.GetFloat(m.keys->y, m.offsetY);
        rect->width = m.width * size;
        rect->height = m.height * size;
    }
    const float opacity = records.GetFloat(record_keys::kControlsOpacity, record_keys::kControlsOpacityDefault);
    SetOpacity(opacity);
    // The slider gets the clamped value from Input, not the raw record.
    if (Slider* slider = SliderOf(opacitySlider)) slider->SetValue(world.Get<Input>().controlsOpacity);
}

void TouchLayout::Update() {
    const Slider* slider = SliderOf(opacitySlider);
    // A hidden slider is not read. A slider value under the minimum keeps differing from Input's
    // clamped one, so it is just clamped again on each update.
    if (slider && slider->IsActiveAndEnabled() && slider->value != GetWorld().Get<Input>().controlsOpacity) {
        SetOpacity(slider->value);
    }
}

void TouchLayout::OnDisable() {
    // The next arena's fingers must press the controls again.
    if (arranging) SetArranging(false);
}

void TouchLayout::EditLayout() {
    SetShown(settingsPanel, false);
    SetShown(pausePanel, false);
    SetShown(layoutPanel, true);
    SetArranging(true);
}

void TouchLayout::DoneLayout() {
    RecordStore& records = GetWorld().Get<RecordStore>();
    for (const Made& m : made_) {
        const RectTransform* rect = RectOf(m.control);
        if (!rect) continue;
        records.SetFloat(m.keys->x, rect->offsetX);
        records.SetFloat(m.keys->y, rect->offsetY);
        // The inverse of what Start applies: a width of 300 over a made 200 stores 1.5. A made
        // width of 0 stores 1, which avoids dividing by zero. Height is not consulted.
        records.SetFloat(m.keys->size, m.width > 0 ? rect->width / m.width : 1);
    }
    SetArranging(false);
    SetShown(layoutPanel, false);
    SetShown(pausePanel, true);
    SetShown(settingsPanel, true);
}

// Puts the rectangles back but writes no record; a DoneLayout after it stores the made offsets
// and, for a control with a made width, a size of 1.
void TouchLayout::ResetLayout() {
    for (const Made& m : made_) {
        if (RectTransform* rect = RectOf(m.control)) {
            rect->offsetX = m.offsetX;
            rect->offsetY = m.offsetY;
            rect->width = m.width;
            rect->height = m.height;
        }
    }
}

// Takes the value from Input, where SetOpacity has clamped it, so the record does not depend on
// the slider's own range.
void TouchLayout::SaveOpacity() {
    GetWorld().Get<RecordStore>().SetFloat(record_keys::kControlsOpacity, GetWorld().Get<Input>().controlsOpacity);
}

// Both flags change together: the component's own one tells OnDisable whether the one on the
// shared Input still has to be cleared.
void TouchLayout::SetArranging(bool on) {
    arranging = on;
    GetWorld().Get<Input>().arrangingControls = on;
}

void TouchLayout::SetOpacity(float opacity) {
    GetWorld().Get<Input>().controlsOpacity = std::clamp(opacity, static_cast<float>(record_keys::kControlsOpacityMin),
                                                         1.0f);
}

void TouchLayout::Describe(TypeBuilder<TouchLayout>& t) {
    t.Field("controls", &TouchLayout::controls)
        .Field("layoutPanel", &TouchLayout::layoutPanel)
        .Field("settingsPanel", &TouchLayout::settingsPanel)
        .Field("pausePanel", &TouchLayout::pausePanel)
        .Field("opacitySlider", &TouchLayout::opacitySlider)
        .Working("arranging", &TouchLayout::arranging)
        .Operation("EditLayout", &TouchLayout::EditLayout)
        .Operation("DoneLayout", &TouchLayout::DoneLayout)
        .Operation("ResetLayout", &TouchLayout::ResetLayout)
        .Operation("SaveOpacity", &TouchLayout::SaveOpacity);
}

}  // namespace holdout
