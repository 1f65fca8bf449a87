#include "host/shared_library.h"

#include "abi/system.h"

#if defined(QUORVEL_SYSTEM_WINDOWS)

#include <windows.h>

namespace vst3host::shared_library {

void* open(const std::string& file) { return LoadLibraryA(file.c_str()); }

void* symbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

std::string lastError() { return "error " + std::to_string(GetLastError()); }

}  // namespace vst3host::shared_library

#else  // Linux and macOS

#include <dlfcn.h>

namespace vst3host::shared_library {

// RTLD_NOW resolves undefined symbols before dlopen returns, so a missing one makes open fail.
void* open(const std::string& file) { return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* symbol(void* library, const char* name) { return dlsym(library, name); }

void close(void* library) { dlclose(library); }

std::string lastError() {
  // dlerror clears its message on return, so it is called once and the result kept.
  const char* error = dlerror();
  return error != nullptr ? error : "no error";
}

}  // namespace vst3host::shared_library

#endif
