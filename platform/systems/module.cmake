holdout_module(systems DEPS holdout_core holdout_store holdout_input holdout_ui holdout_physics holdout_nav
               holdout_anim holdout_audio holdout_services holdout_view)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_systems)
