# QUORVEL_SANITIZE (address;undefined, or thread) as the compile and link
# options of every target, and the fuzz build's coverage instrumentation. The
# driver wants the same -fsanitize options at both steps: at link time they
# choose the runtimes.
set(QUORVEL_SANITIZER_OPTIONS "")
if(QUORVEL_SANITIZE)
  foreach(sanitizer IN LISTS QUORVEL_SANITIZE)
    if(NOT sanitizer MATCHES "^(address|undefined|thread)$")
      message(FATAL_ERROR "QUORVEL_SANITIZE: unknown sanitizer '${sanitizer}' (address, undefined, thread)")
    endif()
  endforeach()
  if("thread" IN_LIST QUORVEL_SANITIZE AND "address" IN_LIST QUORVEL_SANITIZE)
    message(FATAL_ERROR "QUORVEL_SANITIZE: thread and address cannot share a build")
  endif()
  list(JOIN QUORVEL_SANITIZE "," sanitizers)
  # A finding stops the test that meets it; frame pointers give whole stacks.
  list(APPEND QUORVEL_SANITIZER_OPTIONS -fsanitize=${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # Not clang's check of a call's function type: the ABI fixes only the layout
  # of the method tables, and each side declares a slot's types in its own way
  # (a host may name `this` by its own record type where the module says
  # void*), so sound calls would be reported.
  if("undefined" IN_LIST QUORVEL_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(APPEND QUORVEL_SANITIZER_OPTIONS -fno-sanitize=function)
  endif()
endif()

if(QUORVEL_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUORVEL_BUILD_FUZZERS needs clang (the fuzz preset uses clang++-14)")
  endif()
  # Coverage feedback for libFuzzer from all code; the targets link libFuzzer itself.
  list(APPEND QUORVEL_SANITIZER_OPTIONS -fsanitize=fuzzer-no-link)
endif()

add_compile_options(${QUORVEL_SANITIZER_OPTIONS})
add_link_options(${QUORVEL_SANITIZER_OPTIONS})
