holdout_module(fx DEPS holdout_core holdout_physics holdout_view)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_fx)
