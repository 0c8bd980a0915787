holdout_module(data DEPS holdout_core PRIVATE_DEPS nlohmann_json::nlohmann_json)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_data)
