// The functions each system's host calls when it loads and unloads the module.
// The first entry records where the module lies; the last exit forgets it.
#include <cstdlib>

#include "abi/system.h"
#include "module_paths.h"

#if defined(QUORVEL_SYSTEM_WINDOWS)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

std::int32_t refs = 0;

namespace {

bool vstExit();

#if defined(QUORVEL_SYSTEM_WINDOWS)

bool setPathsOfThisModule() {
  // bindir lies in this DLL, so its address finds the DLL's handle (without
  // adding a reference to it) and through that the DLL's file.
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&bindir), &module))
    return false;
  char path[MAX_PATH];
  if (GetModuleFileNameA(module, path, MAX_PATH) == 0) return false;
  // A long path comes back truncated and unterminated.
  path[MAX_PATH - 1] = 0;
  return setModulePaths(path);
}

#else  // Linux and macOS

bool setPathsOfThisModule() {
  // vstExit lies in this module, so its address names the module's own file.
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&vstExit), &info) == 0) return false;
  char* path = realpath(info.dli_fname, nullptr);
  if (path == nullptr) return false;
  const bool set = setModulePaths(path);
  std::free(path);
  return set;
}

#endif

bool vstEntry() {
  if (refs != 0) {
    ++refs;
    return true;
  }
  if (!setPathsOfThisModule()) return false;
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

#if defined(QUORVEL_ENTRY_DLLMAIN)

// [host thread] The thread that loads or unloads the DLL, under the loader lock.
// FALSE at attach refuses the load; every other answer is TRUE.
QUORVEL_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH: return vstEntry() ? TRUE : FALSE;
    case DLL_PROCESS_DETACH: vstExit(); return TRUE;
    default: return TRUE;
  }
}

#elif defined(QUORVEL_ENTRY_BUNDLE)

using CFBundleRef = struct __CFBundle*;

// [host thread] Once per load. false refuses the load.
QUORVEL_EXPORT bool bundleEntry(CFBundleRef) { return vstEntry(); }
// [host thread] Once per matching entry. Always true.
QUORVEL_EXPORT bool bundleExit() { return vstExit(); }

#else

// [host thread] Once per load. false refuses the load.
QUORVEL_EXPORT bool ModuleEntry(void*) { return vstEntry(); }
// [host thread] Once per matching entry. Always true.
QUORVEL_EXPORT bool ModuleExit() { return vstExit(); }

#endif
