# Cross build for Linux on AArch64 with Debian's aarch64-linux-gnu toolchain.
# ctest, and the build's own programs that run through the bundle, run the
# arm64 programs under qemu-user, which finds the arm64 C and C++ libraries in
# /usr/aarch64-linux-gnu. quorvel-host's libraries come from Debian's arm64
# multiarch packages (scripts/install-deps.sh aarch64), found through their
# own pkg-config folder, never the x86-64 one.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(QUORVEL_CROSS aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${QUORVEL_CROSS}-gcc)
set(CMAKE_CXX_COMPILER ${QUORVEL_CROSS}-g++)
set(CMAKE_NM ${QUORVEL_CROSS}-nm)
set(CMAKE_OBJDUMP ${QUORVEL_CROSS}-objdump)
set(CMAKE_READELF ${QUORVEL_CROSS}-readelf)

# The loader and the C library must be one release: the cross toolchain's,
# searched before the multiarch folders, whose C library (pulled in by the
# tool's libraries) may be a newer update than that loader.
find_program(QUORVEL_QEMU qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORVEL_QEMU} -L /usr/${QUORVEL_CROSS} -E LD_LIBRARY_PATH=/usr/${QUORVEL_CROSS}/lib)

# The cross toolchain's own root, then the system's for the multiarch
# libraries and the architecture-free headers (CLI11, nlohmann-json).
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVEL_CROSS} /)
set(CMAKE_LIBRARY_ARCHITECTURE ${QUORVEL_CROSS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${QUORVEL_CROSS}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
