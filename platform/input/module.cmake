holdout_module(input DEPS holdout_core holdout_ui PRIVATE_DEPS nlohmann_json::nlohmann_json)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_input)
