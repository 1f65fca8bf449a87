# Options every target shares. The DSP is specified operation by operation in
# binary32, so nothing may fuse, reassociate or widen: no contraction (GCC fuses
# multiply-adds on AArch64 by default), no fast-math, and on x86-64 SSE
# arithmetic rather than the x87 stack. A universal macOS build passes the SSE
# flags to its x86-64 slice only.
add_library(quorvel_options INTERFACE)
target_compile_options(quorvel_options INTERFACE -Wall -Wextra -ffp-contract=off -fno-fast-math)
if("x86_64" IN_LIST QUORVEL_ARCHITECTURES)
  list(LENGTH QUORVEL_ARCHITECTURES count)
  if(count EQUAL 1)
    target_compile_options(quorvel_options INTERFACE -msse2 -mfpmath=sse)
  else()
    target_compile_options(quorvel_options INTERFACE "SHELL:-Xarch_x86_64 -msse2" "SHELL:-Xarch_x86_64 -mfpmath=sse")
  endif()
endif()
