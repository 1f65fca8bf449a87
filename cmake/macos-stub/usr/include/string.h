// glibc's C++ const overloads of strchr and its kind carry asm labels without
// the leading underscore of Darwin's symbols: hidden, so that libc++ adds the
// overloads itself over the C functions, as it does with the system's headers.
#include <features.h>
#pragma push_macro("__glibc_clang_prereq")
#undef __glibc_clang_prereq
#define __glibc_clang_prereq(maj, min) 0
#include_next <string.h>
#pragma pop_macro("__glibc_clang_prereq")
