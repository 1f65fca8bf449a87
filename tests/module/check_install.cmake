# Installs the build tree into a fresh prefix and checks that everything lands
# where the install folders say: the bundle whole (the module file where a
# host looks for it, and the Resources with the moduleinfo.json the build
# wrote), and every factory preset the build made, byte for byte, in its
# VENDOR/PLUGIN folder.
# cmake -D BUILD=<build tree> -D MODULE=<module file, relative to the bundle>
#   -D BUNDLE_DIR=<QUORVEL_INSTALL_BUNDLE_DIR> -D PRESET_DIR=<QUORVEL_INSTALL_PRESET_DIR>
#   -D PRESETS=<the build tree's presets folder> -P check_install.cmake
set(prefix ${BUILD}/install-check)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(expected quorvel.vst3/${MODULE} quorvel.vst3/Contents/Resources/moduleinfo.json)
  if(NOT EXISTS ${prefix}/${BUNDLE_DIR}/${expected})
    message(FATAL_ERROR "installed bundle lacks ${BUNDLE_DIR}/${expected}")
  endif()
endforeach()
# Hosts list the files directly in VENDOR/PLUGIN.
file(GLOB made RELATIVE ${PRESETS} ${PRESETS}/*/*/*.vstpreset)
list(LENGTH made count)
if(count EQUAL 0)
  message(FATAL_ERROR "the build made no factory preset in ${PRESETS}/VENDOR/PLUGIN")
endif()
foreach(preset IN LISTS made)
  set(installed ${prefix}/${PRESET_DIR}/${preset})
  if(NOT EXISTS ${installed})
    message(FATAL_ERROR "the factory preset ${preset} is not installed in ${PRESET_DIR}")
  endif()
  file(SHA256 ${PRESETS}/${preset} want)
  file(SHA256 ${installed} got)
  if(NOT want STREQUAL got)
    message(FATAL_ERROR "the installed ${PRESET_DIR}/${preset} differs from the build's")
  endif()
endforeach()
file(REMOVE_RECURSE ${prefix})
message(STATUS "installed: ${BUNDLE_DIR}/quorvel.vst3/${MODULE} and ${count} factory presets in ${PRESET_DIR}")
