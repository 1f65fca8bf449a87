# Options every target shares. The DSP is specified operation by operation in
# binary32, so nothing may fuse, reassociate or widen: no contraction (GCC fuses
# multiply-adds on AArch64 by default), no fast-math, and on x86-64 SSE
# arithmetic rather than the x87 stack. On macOS, where one compile may make
# both slices, the SSE flags go to the x86-64 one only.
add_library(quorvel_options INTERFACE)
target_compile_options(quorvel_options INTERFACE -Wall -Wextra -ffp-contract=off -fno-fast-math)
if(APPLE)
  target_compile_options(quorvel_options INTERFACE "SHELL:-Xarch_x86_64 -msse2" "SHELL:-Xarch_x86_64 -mfpmath=sse")
elseif(QUORVEL_ARCH STREQUAL "x86_64")
  target_compile_options(quorvel_options INTERFACE -msse2 -mfpmath=sse)
endif()
