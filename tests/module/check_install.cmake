# Installs the build tree into a fresh prefix and checks that the bundle lands
# there whole: the module file where a host looks for it, and the Resources
# with the moduleinfo.json the build wrote.
# cmake -D BUILD=<build tree> -D MODULE=<module file, relative to the bundle> -P check_install.cmake
set(prefix ${BUILD}/install-check)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(expected quorvel.vst3/${MODULE} quorvel.vst3/Contents/Resources/moduleinfo.json)
  if(NOT EXISTS ${prefix}/${expected})
    message(FATAL_ERROR "installed bundle lacks ${expected}")
  endif()
endforeach()
file(REMOVE_RECURSE ${prefix})
message(STATUS "installed: quorvel.vst3/${MODULE}")
