/*
 * Copies the configured mode into the static ModeScript::m in Awake, so the last flag to wake
 * decides.
 */
#include "game/flow/arena_mode_flag.h"

#include "game/flow/mode_script.h"

namespace holdout {

void ArenaModeFlag::Awake() { ModeScript::m = m; }

void ArenaModeFlag::Describe(TypeBuilder<ArenaModeFlag>& t) {
    t.Field("m", &ArenaModeFlag::m, FieldRole::Configured, "0 Survival, 1 Defense with a gate, 2 level sequence")
        .Range(0, 2, "mode");
}

}  // namespace holdout
