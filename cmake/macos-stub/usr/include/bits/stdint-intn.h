// Shim: the fixed-width signed types as Darwin has them (int64_t is long long
// there, long in glibc), from clang's own definitions for the target. clang 14
// cannot mangle NEON vectors of glibc's 64-bit types for arm64 Darwin.
#pragma once

typedef __INT8_TYPE__ int8_t;
typedef __INT16_TYPE__ int16_t;
typedef __INT32_TYPE__ int32_t;
typedef __INT64_TYPE__ int64_t;
