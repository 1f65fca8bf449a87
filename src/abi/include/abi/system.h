// The one place that tells the three target systems and the two architectures
// apart. Everything that differs between them (ID byte order, result-code
// values, calling convention, entry points, the floating-point control
// register) selects on these macros.
#pragma once

#if defined(_WIN32)
#define QUORVEL_SYSTEM_WINDOWS 1
#elif defined(__APPLE__)
#define QUORVEL_SYSTEM_MACOS 1
#elif defined(__linux__)
#define QUORVEL_SYSTEM_LINUX 1
#else
#error "quorvel builds for Windows, macOS and Linux only"
#endif

#if defined(__x86_64__) || defined(_M_X64)
#define QUORVEL_ARCH_X86_64 1
#elif defined(__aarch64__) || defined(_M_ARM64)
#define QUORVEL_ARCH_AARCH64 1
#else
#error "quorvel builds for x86-64 and AArch64 only"
#endif

// Interface methods use the system's standard calling convention: __stdcall on
// Windows (which x86-64 and AArch64 ignore), the plain C convention elsewhere.
#if defined(QUORVEL_SYSTEM_WINDOWS)
#define SMTG_STDMETHODCALLTYPE __stdcall
#else
#define SMTG_STDMETHODCALLTYPE
#endif

// Marks the functions a host may look up by name; everything else is hidden.
#if defined(QUORVEL_SYSTEM_WINDOWS)
#define QUORVEL_EXPORT extern "C" __declspec(dllexport)
#else
#define QUORVEL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The entry and exit functions a host calls: DllMain on Windows, bundleEntry and
// bundleExit on macOS, ModuleEntry and ModuleExit on Linux. A Linux test build
// defines QUORVEL_BUNDLE_ENTRY to get the macOS pair, so that it is exercised
// where no Mac is.
#if defined(QUORVEL_SYSTEM_WINDOWS)
#define QUORVEL_ENTRY_DLLMAIN 1
#elif defined(QUORVEL_SYSTEM_MACOS) || defined(QUORVEL_BUNDLE_ENTRY)
#define QUORVEL_ENTRY_BUNDLE 1
#else
#define QUORVEL_ENTRY_MODULE 1
#endif
