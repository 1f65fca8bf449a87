# Options every target shares. The DSP is specified operation by operation in
# binary32, so nothing may fuse, reassociate or widen: no contraction, no
# fast-math, and SSE arithmetic rather than the x87 stack.
add_library(quorvel_options INTERFACE)
target_compile_options(quorvel_options INTERFACE
  -Wall -Wextra
  -ffp-contract=off -fno-fast-math
  -msse2 -mfpmath=sse)
