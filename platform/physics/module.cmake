holdout_module(physics DEPS holdout_core PRIVATE_DEPS ${BULLET_LIBRARIES})
target_include_directories(holdout_physics PRIVATE ${BULLET_INCLUDE_DIRS})
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_physics)
