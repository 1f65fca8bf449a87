# clang 14 with LLVM's C++ library, libc++ 14: the C++ library of an older
# Apple toolchain, on Linux. Everything built in the tree, GoogleTest included
# (tests/CMakeLists.txt builds it from source), uses the one library.
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -stdlib=libc++)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -stdlib=libc++)
