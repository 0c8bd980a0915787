# Material and cloud textures are painted at build time by tools/gen_textures.cpp, so the
# repository holds no images; textures.txt lists what was written and stands for the whole set.
add_executable(gen_textures ${PROJECT_SOURCE_DIR}/tools/gen_textures.cpp)
target_include_directories(gen_textures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(gen_textures PRIVATE PkgConfig::STB)
add_custom_command(
  OUTPUT ${HOLDOUT_TEXTURE_DIR}/textures.txt
  COMMAND gen_textures ${HOLDOUT_TEXTURE_DIR}
  DEPENDS gen_textures
  COMMENT "Painting textures into ${HOLDOUT_TEXTURE_DIR}"
  VERBATIM)
add_custom_target(holdout_textures DEPENDS ${HOLDOUT_TEXTURE_DIR}/textures.txt)
install(DIRECTORY ${HOLDOUT_TEXTURE_DIR}/ DESTINATION ${HOLDOUT_INSTALL_DATA_DIR}/textures)

# The desktop window: not part of holdout_platform, so headless programs and the game's tests
# never link SDL's video, GL or ImGui.
holdout_module(render DEPS holdout_core holdout_ui holdout_view holdout_input holdout_fx
               PRIVATE_DEPS SDL2::SDL2 PkgConfig::EPOXY PkgConfig::IMGUI PkgConfig::STB glm::glm)
# ImGui's pkg-config file names its main headers only; its renderer backends sit beside them.
find_path(IMGUI_BACKENDS_DIR imgui_impl_opengl3.h HINTS ${IMGUI_INCLUDE_DIRS} PATH_SUFFIXES backends imgui/backends
          REQUIRED)
target_include_directories(holdout_render SYSTEM PRIVATE ${IMGUI_BACKENDS_DIR})
add_dependencies(holdout_render holdout_textures)
