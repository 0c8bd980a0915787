/*
 * Keeps the renderer's level, its stored record and the switch's label in step.
 * ApplyStoredGraphicsLevel brings the record to the renderer, and each press then changes all
 * three.
 */
#include "game/flow/graphics_setting.h"

#include <cctype>
#include <string>

#include "game/flow/record_keys.h"
#include "game/flow/ui_objects.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"
#include "platform/view/graphics.h"

namespace holdout {

void GraphicsSetting::Start() { Show(); }

void GraphicsSetting::CycleGraphicsLevel() {
    Graphics& graphics = GetWorld().Get<Graphics>();
    // From 2, (2 + 1) % 3 wraps to 0. The result stays within 0 to 2, which the unchecked
    // dereference below relies on.
    const int next = (static_cast<int>(graphics.level) + 1) % 3;
    graphics.level = *GraphicsLevelNumbered(next);
    GetWorld().Get<RecordStore>().SetInt(record_keys::kGraphicsLevel, next);
    Show();
}

void GraphicsSetting::Show() {
    std::string name(GraphicsLevelName(GetWorld().Get<Graphics>().level));
    // The cast to unsigned char matters: toupper is undefined for negative values other than EOF.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SetLabelText(label, "GRAPHICS : " + name);
}

void GraphicsSetting::Describe(TypeBuilder<GraphicsSetting>& t) {
    t.Field("label", &GraphicsSetting::label).Operation("CycleGraphicsLevel", &GraphicsSetting::CycleGraphicsLevel);
}

void ApplyStoredGraphicsLevel(World& world) {
    Graphics& graphics = world.Get<Graphics>();
    const int stored = world.Get<RecordStore>().GetInt(record_keys::kGraphicsLevel,
                                                       static_cast<int>(graphics.suggested));
    // A stored number that names no level gives an empty optional, hence the second fallback.
    graphics.level = GraphicsLevelNumbered(stored).value_or(graphics.suggested);
}

}  // namespace holdout
