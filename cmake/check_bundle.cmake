# Checks the bundle as the build leaves it: the module where a host looks for
# it, and the moduleinfo.json that lets a host list the module without loading
# it, readable and naming at least one class.
# cmake -D BUNDLE=<bundle directory> -D MODULE=<module file, relative to the bundle> -P check_bundle.cmake
set(info ${BUNDLE}/Contents/Resources/moduleinfo.json)
foreach(expected ${BUNDLE}/${MODULE} ${info})
  if(NOT EXISTS ${expected})
    message(FATAL_ERROR "the bundle lacks ${expected}")
  endif()
endforeach()
file(READ ${info} json)
string(JSON classes ERROR_VARIABLE error LENGTH "${json}" Classes)
if(error)
  message(FATAL_ERROR "${info}: ${error}")
elseif(classes EQUAL 0)
  message(FATAL_ERROR "${info} lists no classes")
endif()
message(STATUS "bundle: ${MODULE}, moduleinfo.json with ${classes} classes")
