holdout_module(store DEPS holdout_core PRIVATE_DEPS SQLite::SQLite3)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_store)
