# The desktop window: not part of holdout_platform, so headless programs and the game's tests
# never link SDL's video, GL or ImGui.
holdout_module(render DEPS holdout_core holdout_ui holdout_view holdout_input holdout_fx
               PRIVATE_DEPS SDL2::SDL2 PkgConfig::EPOXY PkgConfig::IMGUI glm::glm)
# ImGui's pkg-config file names its main headers only; its renderer backends sit beside them.
find_path(IMGUI_BACKENDS_DIR imgui_impl_opengl3.h HINTS ${IMGUI_INCLUDE_DIRS} PATH_SUFFIXES backends imgui/backends
          REQUIRED)
target_include_directories(holdout_render SYSTEM PRIVATE ${IMGUI_BACKENDS_DIR})
