# Sound clips are synthesised at build time by tools/gen_sounds.cpp, so the repository holds no
# recorded audio; clips.txt lists what was written and stands for the whole set.
add_executable(gen_sounds ${PROJECT_SOURCE_DIR}/tools/gen_sounds.cpp)
add_custom_command(
  OUTPUT ${HOLDOUT_SOUND_DIR}/clips.txt
  COMMAND gen_sounds ${HOLDOUT_SOUND_DIR}
  DEPENDS gen_sounds
  COMMENT "Synthesising sound clips into ${HOLDOUT_SOUND_DIR}"
  VERBATIM)
add_custom_target(holdout_sounds DEPENDS ${HOLDOUT_SOUND_DIR}/clips.txt)

holdout_module(audio DEPS holdout_core holdout_view PRIVATE_DEPS SDL2::SDL2 SDL2_mixer::SDL2_mixer)
add_dependencies(holdout_audio holdout_sounds)
set_property(GLOBAL APPEND PROPERTY HOLDOUT_MODULES holdout_audio)
install(DIRECTORY ${HOLDOUT_SOUND_DIR}/ DESTINATION ${HOLDOUT_INSTALL_DATA_DIR}/sounds)

# Measures a recording of the mixed output; tools/measure_mix.sh runs it on bot matches.
add_executable(mix_levels ${PROJECT_SOURCE_DIR}/tools/mix_levels.cpp)
