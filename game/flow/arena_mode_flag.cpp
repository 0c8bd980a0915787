#include "game/flow/arena_mode_flag.h"

#include "game/flow/mode_script.h"

namespace holdout {

void ArenaModeFlag::Awake() { ModeScript::m = m; }

void ArenaModeFlag::Describe(TypeBuilder<ArenaModeFlag>& t) {
    t.Field("m", &ArenaModeFlag::m, FieldRole::Configured, "1 Defense arena with a gate, 0 otherwise");
}

}  // namespace holdout
