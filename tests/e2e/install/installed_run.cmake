# Installs the build at BUILD_DIR into PREFIX and runs the installed program from a folder of
# its own: it must find the installed content and sounds, with no warning.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} --prefix ${PREFIX} failed (${installed})")
endif()
# The desktop's view of the game: its menu entry, icons, store listing and man page.
foreach(file applications/holdout.desktop icons/hicolor/48x48/apps/holdout.png icons/hicolor/128x128/apps/holdout.png
             icons/hicolor/256x256/apps/holdout.png icons/hicolor/scalable/apps/holdout.svg
             metainfo/org.holdout.Holdout.metainfo.xml man/man6/holdout.6.gz doc/holdout/copyright)
  if(NOT EXISTS ${PREFIX}/share/${file})
    message(FATAL_ERROR "cmake --install did not install share/${file}")
  endif()
endforeach()
set(elsewhere ${PREFIX}/run)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HOLDOUT_CONTENT
                        ${PREFIX}/bin/holdout sim --seconds 2 --data-dir ${elsewhere}
                WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE ran OUTPUT_VARIABLE summary ERROR_VARIABLE errors)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "installed holdout sim exited with ${ran}:\n${errors}")
endif()
string(JSON scene GET "${summary}" scene)
if(NOT scene STREQUAL "StartScene")
  message(FATAL_ERROR "installed holdout sim ran \"${scene}\", not the build's first scene")
endif()
if(summary MATCHES "\"(warning|error): [^\"]*")
  message(FATAL_ERROR "installed holdout sim logged: ${CMAKE_MATCH_0}")
endif()
