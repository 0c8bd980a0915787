holdout_module(services DEPS holdout_core holdout_store holdout_ui PRIVATE_DEPS SQLite::SQLite3)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_services)
