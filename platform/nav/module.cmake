holdout_module(nav DEPS holdout_core holdout_physics
               PRIVATE_DEPS Recast::Recast Recast::Detour Recast::DetourCrowd)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_nav)
