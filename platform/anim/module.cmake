holdout_module(anim DEPS holdout_core PRIVATE_DEPS holdout_data nlohmann_json::nlohmann_json)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_anim)
