// glibc's headers standing in for the system's on a Darwin target. clang
// defines __nonnull there as a nullability keyword, which glibc's attribute
// macro of the same name would collide with; and glibc declares strdup,
// realpath and Dl_info under a strict standard only for _GNU_SOURCE, where
// the system's own headers declare them always.
#pragma once
#undef __nonnull
#ifndef _GNU_SOURCE
#define _GNU_SOURCE 1
#endif
#include_next <features.h>
