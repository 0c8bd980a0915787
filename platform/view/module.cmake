holdout_module(view DEPS holdout_core holdout_physics)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_view)
