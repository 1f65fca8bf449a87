# Cross build of the universal macOS bundle (x86_64 and arm64 slices) on Linux
# with clang 14, libc++ and lld's Mach-O linker: no Apple compiler, headers or
# SDK. macos-stub/ stands in for
# the SDK: text stubs of the two system libraries the link sees (the C
# library with exactly the functions the module imports, and an empty C++
# library that the link must drop again) and a few shims that let glibc's
# headers declare the C library for a Darwin target. Only the module builds
# this way; nothing it makes can run here.
set(CMAKE_SYSTEM_NAME Darwin)

find_program(QUORVEL_CLANGXX NAMES clang++-14 REQUIRED)
find_program(QUORVEL_LD64 NAMES ld64.lld-14 ld64.lld REQUIRED)
find_program(CMAKE_AR NAMES llvm-ar-14 llvm-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib-14 llvm-ranlib REQUIRED)
find_program(CMAKE_STRIP NAMES llvm-strip-14 llvm-strip REQUIRED)
find_program(QUORVEL_LIPO NAMES llvm-lipo-14 llvm-lipo REQUIRED)
set(CMAKE_CXX_COMPILER ${QUORVEL_CLANGXX})
# No version in the triple: one there would override every
# -mmacosx-version-min, and the build's own minimums must decide, as on a Mac.
# The -arch flags of CMAKE_OSX_ARCHITECTURES choose the slices.
set(CMAKE_CXX_COMPILER_TARGET x86_64-apple-macos)

# clang joins the slices of every object and of the module with a program
# named lipo, which it looks for first in the -B folder: LLVM's, there.
set(QUORVEL_APPLE_TOOLS ${CMAKE_BINARY_DIR}/apple-tools)
file(MAKE_DIRECTORY ${QUORVEL_APPLE_TOOLS})
file(CREATE_LINK ${QUORVEL_LIPO} ${QUORVEL_APPLE_TOOLS}/lipo SYMBOLIC)

set(CMAKE_OSX_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/macos-stub)
# glibc's declarations after the stub's shims, which wrap some of them: each
# slice with its own architecture's (the arm64 ones from Debian's cross
# toolchain, libc6-dev-arm64-cross). A slice's folder goes unused where that
# slice is not built, and every folder at a link, hence no warning for either.
set(CMAKE_CXX_FLAGS_INIT "-B${QUORVEL_APPLE_TOOLS} -Wno-unused-command-line-argument -stdlib=libc++ -Xarch_x86_64 -idirafter/usr/include/x86_64-linux-gnu -Xarch_arm64 -idirafter/usr/aarch64-linux-gnu/include -idirafter /usr/include")
# clang hands ld64 the -platform_version it needs only for a linker of at
# least this version.
set(QUORVEL_MACHO_LINK "-B${QUORVEL_APPLE_TOOLS} -fuse-ld=${QUORVEL_LD64} -mlinker-version=609 -stdlib=libc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT ${QUORVEL_MACHO_LINK})
set(CMAKE_SHARED_LINKER_FLAGS_INIT ${QUORVEL_MACHO_LINK})
set(CMAKE_MODULE_LINKER_FLAGS_INIT ${QUORVEL_MACHO_LINK})

set(CMAKE_FIND_ROOT_PATH ${CMAKE_OSX_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
