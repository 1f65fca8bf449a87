# The architectures the build makes code for, each x86_64 or aarch64:
# QUORVEL_ARCHITECTURES those of the module (on macOS its slices, by default
# both), QUORVEL_ARCH that of the tests and tools (the Linux and Windows bundle
# folders, <arch>-linux and <arch>-win, take it too). The compiler's
# floating-point flags and the lane code's tests follow them.
function(quorvel_architecture_of name result)
  string(TOLOWER "${name}" name)
  if(name MATCHES "^(x86_64|amd64)$")
    set(${result} x86_64 PARENT_SCOPE)
  elseif(name MATCHES "^(aarch64|arm64)$")
    set(${result} aarch64 PARENT_SCOPE)
  else()
    message(FATAL_ERROR "quorvel builds for x86_64 and aarch64 only, not ${name}")
  endif()
endfunction()

if(APPLE)
  set(QUORVEL_ARCHITECTURES "")
  foreach(slice IN LISTS QUORVEL_MACOS_ARCHITECTURES)
    quorvel_architecture_of(${slice} arch)
    list(APPEND QUORVEL_ARCHITECTURES ${arch})
  endforeach()
  if(CMAKE_OSX_ARCHITECTURES)
    list(GET CMAKE_OSX_ARCHITECTURES 0 programs)
  elseif(CMAKE_SYSTEM_PROCESSOR)
    set(programs ${CMAKE_SYSTEM_PROCESSOR})
  else()
    set(programs x86_64)  # the cross toolchain's default triple
  endif()
  quorvel_architecture_of(${programs} QUORVEL_ARCH)
else()
  quorvel_architecture_of(${CMAKE_SYSTEM_PROCESSOR} QUORVEL_ARCH)
  set(QUORVEL_ARCHITECTURES ${QUORVEL_ARCH})
endif()
message(STATUS "Architectures: module ${QUORVEL_ARCHITECTURES}, tests and tools ${QUORVEL_ARCH}")
