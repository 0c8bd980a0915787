holdout_module(ui DEPS holdout_core)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_ui)
