// The functions each system's host calls when it loads and unloads the module.
// The first entry records where the module lies; the last exit forgets it.
#include "vst3/module_paths.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vst3/abi/system.h"

std::int32_t refs = 0;
char* bindir = nullptr;
char* datadir = nullptr;

#if defined(QUORVEL_SYSTEM_WINDOWS)

#include <windows.h>

namespace {

// Cuts the path at its last backslash; false when there is none.
bool cutAtLastSeparator(char* path) {
  char* separator = std::strrchr(path, '\\');
  if (separator == nullptr) return false;
  *separator = 0;
  return true;
}

BOOL enterModule() {
  if (refs != 0) {
    ++refs;
    return TRUE;
  }
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&bindir), &module))
    return FALSE;
  char path[MAX_PATH];
  if (GetModuleFileNameA(module, path, MAX_PATH) == 0) return FALSE;
  // A long path comes back truncated and unterminated.
  path[MAX_PATH - 1] = 0;
  if (!cutAtLastSeparator(path)) return FALSE;
  const std::size_t bindirSize = std::strlen(path) + 1;
  bindir = static_cast<char*>(std::malloc(bindirSize));
  if (bindir == nullptr) return FALSE;
  std::memcpy(bindir, path, bindirSize);
  if (!cutAtLastSeparator(path)) {
    std::free(bindir);
    return FALSE;
  }
  datadir = static_cast<char*>(std::malloc(std::strlen(path) + 11));
  if (datadir == nullptr) {
    std::free(bindir);
    return FALSE;
  }
  std::sprintf(datadir, "%s%s", path, "\\Resources");
  refs = 1;
  return TRUE;
}

void exitModule() {
  if (--refs == 0) {
    std::free(bindir);
    std::free(datadir);
  }
}

}  // namespace

// The loader thread, under the loader lock. FALSE at attach refuses the load.
QUORVEL_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      return enterModule();
    case DLL_PROCESS_DETACH:
      exitModule();
      return TRUE;
    default:
      return TRUE;
  }
}

#else  // Linux and macOS

#include <dlfcn.h>

namespace {

// sprintf into a heap buffer of exactly the needed size; null on failure.
char* x_asprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  char* text = size < 0 ? nullptr : static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1));
  if (text != nullptr) std::vsprintf(text, format, again);
  va_end(again);
  return text;
}

// Cuts the path at its last slash; false when there is none.
bool cutAtLastSeparator(char* path) {
  char* separator = std::strrchr(path, '/');
  if (separator == nullptr) return false;
  *separator = 0;
  return true;
}

}  // namespace

bool setModulePaths(char* path) {
  // A module file needs a directory and a parent for it, so two separators.
  if (!cutAtLastSeparator(path)) {
    std::free(path);
    return false;
  }
  bindir = strdup(path);
  if (bindir == nullptr || !cutAtLastSeparator(path)) {
    std::free(bindir);
    bindir = nullptr;
    std::free(path);
    return false;
  }
  datadir = x_asprintf("%s/Resources", path);
  std::free(path);
  if (datadir == nullptr) {
    std::free(bindir);
    bindir = nullptr;
    return false;
  }
  return true;
}

namespace {

bool vstExit();

bool vstEntry() {
  if (refs != 0) {
    ++refs;
    return true;
  }
  // vstExit lies in this module, so its address names the module's own file.
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&vstExit), &info) == 0) return false;
  char* path = realpath(info.dli_fname, nullptr);
  if (path == nullptr || !setModulePaths(path)) return false;
  refs = 1;
  return true;
}

// Every exit succeeds: only the last one releases the paths. (An exit without
// an entry drives the count negative and releases nothing.)
bool vstExit() {
  if (--refs == 0) {
    std::free(bindir);
    std::free(datadir);
  }
  return true;
}

}  // namespace

#if defined(QUORVEL_SYSTEM_MACOS)

typedef struct __CFBundle* CFBundleRef;

// The host's loading thread, once per load. false refuses the load.
QUORVEL_EXPORT bool bundleEntry(CFBundleRef) { return vstEntry(); }
// The host's loading thread, once per matching entry. Always true.
QUORVEL_EXPORT bool bundleExit() { return vstExit(); }

#else

// The host's loading thread, once per load. false refuses the load.
QUORVEL_EXPORT bool ModuleEntry(void*) { return vstEntry(); }
// The host's loading thread, once per matching entry. Always true.
QUORVEL_EXPORT bool ModuleExit() { return vstExit(); }

#endif
#endif
