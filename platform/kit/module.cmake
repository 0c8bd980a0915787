holdout_module(kit DEPS holdout_core)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_kit)
