# Cross build of the macOS bundle on Linux with clang 14, libc++ and lld's
# Mach-O linker: no Apple compiler, headers or SDK. macos-stub/ stands in for
# the SDK: text stubs of the two system libraries the link sees (the C
# library with exactly the functions the module imports, and an empty C++
# library that the link must drop again) and a few shims that let glibc's
# headers declare the C library for a Darwin target. Only the module builds
# this way; nothing it makes can run here.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

find_program(QUORVEL_CLANGXX NAMES clang++-14 REQUIRED)
find_program(QUORVEL_LD64 NAMES ld64.lld-14 ld64.lld REQUIRED)
find_program(CMAKE_AR NAMES llvm-ar-14 llvm-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib-14 llvm-ranlib REQUIRED)
set(CMAKE_CXX_COMPILER ${QUORVEL_CLANGXX})
# No version in the triple: one there would override every
# -mmacosx-version-min, and the build's own minimums must decide, as on a Mac.
set(CMAKE_CXX_COMPILER_TARGET x86_64-apple-macos)

set(CMAKE_OSX_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/macos-stub)
# glibc's declarations after the stub's shims, which wrap some of them.
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++ -idirafter /usr/include/x86_64-linux-gnu -idirafter /usr/include")
# clang hands ld64 the -platform_version it needs only for a linker of at
# least this version.
set(QUORVEL_MACHO_LINK "-fuse-ld=${QUORVEL_LD64} -mlinker-version=609 -stdlib=libc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT ${QUORVEL_MACHO_LINK})
set(CMAKE_SHARED_LINKER_FLAGS_INIT ${QUORVEL_MACHO_LINK})
set(CMAKE_MODULE_LINKER_FLAGS_INIT ${QUORVEL_MACHO_LINK})

set(CMAKE_FIND_ROOT_PATH ${CMAKE_OSX_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
