// bindir and datadir from the module file's path: the same two cuts on every
// system, each with its own separator and its own way of building the strings.
#include "module_paths.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "abi/system.h"

char* bindir = nullptr;
char* datadir = nullptr;

namespace {

#if defined(QUORVEL_SYSTEM_WINDOWS)

constexpr char separator = '\\';

char* copyDirectory(const char* directory) {
  const std::size_t size = std::strlen(directory) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, directory, size);
  return copy;
}

char* resourcesDirectory(const char* parent) {
  constexpr char resources[] = "\\Resources";
  char* path = static_cast<char*>(std::malloc(std::strlen(parent) + sizeof(resources)));
  if (path != nullptr) std::sprintf(path, "%s%s", parent, resources);
  return path;
}

#else  // Linux and macOS

constexpr char separator = '/';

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

char* copyDirectory(const char* directory) { return strdup(directory); }

char* resourcesDirectory(const char* parent) { return x_asprintf("%s/Resources", parent); }

#endif

// Cuts the path at its last separator; false when there is none.
bool cutAtLastSeparator(char* path) {
  char* last = std::strrchr(path, separator);
  if (last == nullptr) return false;
  *last = 0;
  return true;
}

}  // namespace

bool setModulePaths(char* path) {
  // A module file needs a directory and a parent for it, so two separators.
  if (!cutAtLastSeparator(path)) return false;
  bindir = copyDirectory(path);
  if (bindir == nullptr) return false;
  if (!cutAtLastSeparator(path) || (datadir = resourcesDirectory(path)) == nullptr) {
    std::free(bindir);
    bindir = nullptr;
    return false;
  }
  return true;
}
