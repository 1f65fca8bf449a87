// Force-included into every source file of the module on glibc systems: binds
// the few C library functions whose default symbol version is newer than
// GLIBC_2.17 to their long-standing versions, so that the same module loads
// in hosts on older distributions. A .symver directive renames the references
// of the file it appears in only, hence the forced include.
#pragma once

// Each architecture's oldest versions: 2.2.5 on x86-64, 2.17 (its first glibc)
// on AArch64.
#if defined(__linux__)
#include <features.h>
#if defined(__GLIBC__)
#if defined(__x86_64__)
#define QUORVEL_GLIBC_OLDEST "GLIBC_2.2.5"
#elif defined(__aarch64__)
#define QUORVEL_GLIBC_OLDEST "GLIBC_2.17"
#endif
// exp and log got new versions in 2.29 for a change of error reporting
// (errno instead of the old SVID handling); their results are the same.
__asm__(".symver exp,exp@" QUORVEL_GLIBC_OLDEST);
__asm__(".symver log,log@" QUORVEL_GLIBC_OLDEST);
// dladdr moved from libdl into the C library in 2.34; the old version is the
// one libdl offers on older systems, which is why the module also needs libdl.
__asm__(".symver dladdr,dladdr@" QUORVEL_GLIBC_OLDEST);
#endif
#endif
