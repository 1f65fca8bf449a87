# Stages what the installer holds, by the install rules (the components bundle
# and factory_presets, the module stripped), and writes the list of it for
# quorvel.nsi: the macros that install each file and remove each one again,
# with the folders that are the package's own.
# cmake -D BUILD=<windows build tree> -D STAGE=<folder> -D BUNDLE_DIR=<QUORVEL_INSTALL_BUNDLE_DIR>
#   -D PRESET_DIR=<QUORVEL_INSTALL_PRESET_DIR> -D OUTPUT=<files.nsh> -P installer_files.cmake
# In the script, BUNDLE_DIR is ${BUNDLE_ROOT} (%COMMONPROGRAMFILES%\VST3) and
# PRESET_DIR is ${PRESET_ROOT} (%PROGRAMDATA%\VST3 Presets).
file(REMOVE_RECURSE ${STAGE})
foreach(component bundle factory_presets)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE} --component ${component} --strip
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Nothing may lie outside the two folders, or the installer would leave it out.
file(GLOB_RECURSE staged RELATIVE ${STAGE} ${STAGE}/*)
foreach(file IN LISTS staged)
  string(FIND "${file}" "${BUNDLE_DIR}/" in_bundle_dir)
  string(FIND "${file}" "${PRESET_DIR}/" in_preset_dir)
  if(NOT in_bundle_dir EQUAL 0 AND NOT in_preset_dir EQUAL 0)
    message(FATAL_ERROR "staged ${file} lies outside ${BUNDLE_DIR} and ${PRESET_DIR}")
  endif()
endforeach()

# A path for the script: backslashes, and $ doubled.
function(nsis_path out path)
  string(REPLACE "/" "\\" path "${path}")
  string(REPLACE "$" "$$" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(install_lines "")
set(uninstall_lines "")
set(own_folders "")
set(bytes 0)
set(out_path "")
# root: the script's name of the folder; depth: how deep the package's own
# folders begin below it (the bundle itself; the presets' PLUGIN folder, as
# VENDOR may be shared with other plug-ins).
foreach(tree "BUNDLE_ROOT;${BUNDLE_DIR};1" "PRESET_ROOT;${PRESET_DIR};2")
  list(GET tree 0 root)
  list(GET tree 1 dir)
  list(GET tree 2 own_depth)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${STAGE}/${dir} ${STAGE}/${dir}/*)
  list(SORT entries)
  foreach(entry IN LISTS entries)
    nsis_path(target "${entry}")
    if(IS_DIRECTORY ${STAGE}/${dir}/${entry})
      string(REGEX MATCHALL "/" slashes "${entry}")
      list(LENGTH slashes depth)
      math(EXPR depth "${depth} + 1")
      if(depth GREATER_EQUAL own_depth)
        list(APPEND own_folders "\${${root}}\\${target}")
      elseif(root STREQUAL "PRESET_ROOT")
        # The one VENDOR folder, which the script removes only if it made it.
        if(DEFINED vendor)
          message(FATAL_ERROR "more than one vendor folder in ${PRESET_DIR}")
        endif()
        set(vendor "${target}")
      endif()
    else()
      get_filename_component(folder "${entry}" DIRECTORY)
      nsis_path(folder "${folder}")
      if(NOT "${root}/${folder}" STREQUAL "${out_path}")
        set(out_path "${root}/${folder}")
        list(APPEND install_lines "  SetOutPath \"\${${root}}\\${folder}\"")
      endif()
      # makensis reads the source with / on every system.
      string(REPLACE "$" "$$" source "${STAGE}/${dir}/${entry}")
      list(APPEND install_lines "  File \"${source}\"")
      list(APPEND uninstall_lines "  Delete \"\${${root}}\\${target}\"")
      file(SIZE ${STAGE}/${dir}/${entry} size)
      math(EXPR bytes "${bytes} + ${size}")
    endif()
  endforeach()
endforeach()
if(NOT DEFINED vendor)
  message(FATAL_ERROR "no vendor folder in ${PRESET_DIR}")
endif()
# Deepest first, so that each folder is empty of the package's files when its
# turn comes (RMDir removes empty folders only).
list(SORT own_folders ORDER DESCENDING)
foreach(folder IN LISTS own_folders)
  list(APPEND uninstall_lines "  RMDir \"${folder}\"")
endforeach()
math(EXPR kilobytes "(${bytes} + 1023) / 1024")

list(JOIN install_lines "\n" install_lines)
list(JOIN uninstall_lines "\n" uninstall_lines)
file(WRITE ${OUTPUT} "; Written by installer_files.cmake from ${STAGE}.
!define PRESET_VENDOR \"${vendor}\"
!define INSTALLED_KB ${kilobytes}
!macro InstallPackageFiles
${install_lines}
!macroend
!macro RemovePackageFiles
${uninstall_lines}
!macroend
")
