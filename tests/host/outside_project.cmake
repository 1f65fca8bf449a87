# The host library as another project gets it: installed into a fresh prefix,
# found with find_package, and a program of that project's built against it
# and run on the gain bundle. Run with -DBUILD_TREE, -DPROJECT, -DWORK,
# -DGENERATOR, -DCXX and -DBUNDLE, and -DTOOLCHAIN where this build has a
# toolchain file: the other project must use the same C++ library.
function(step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${failed}): ${command}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
step(${CMAKE_COMMAND} --install ${BUILD_TREE} --component host_library --prefix ${WORK}/prefix)
set(toolchain "")
if(TOOLCHAIN)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
step(${CMAKE_COMMAND} -S ${PROJECT} -B ${WORK}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} ${toolchain}
  -DCMAKE_PREFIX_PATH=${WORK}/prefix)
step(${CMAKE_COMMAND} --build ${WORK}/build)
step(${WORK}/build/outside_host ${BUNDLE})
