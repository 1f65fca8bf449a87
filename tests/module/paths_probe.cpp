// A test build of the module that also lets a test read the entry's state. It
// is the module's own code; only these readers are added.
#include <cstdint>
#include <cstdlib>

#include "abi/system.h"
#include "module_paths.h"

QUORVEL_EXPORT std::int32_t probeRefs() { return refs; }
QUORVEL_EXPORT const char* probeBindir() { return bindir; }
QUORVEL_EXPORT const char* probeDatadir() { return datadir; }
// Takes a heap path, as the entry hands over the one it found, and frees it.
QUORVEL_EXPORT bool probeSetModulePaths(char* modulePath) {
  const bool set = setModulePaths(modulePath);
  std::free(modulePath);
  return set;
}
