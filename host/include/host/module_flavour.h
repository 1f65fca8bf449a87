// Where a bundle keeps its module file and which functions enter and leave the
// module, for each system's entry flavour.
#pragma once

#include "abi/system.h"

struct ModuleFlavour {
  const char* name;             // for test names
  const char* binaryDirectory;  // inside the bundle's Contents
  const char* suffix;           // of the module file, after the bundle's base name
  const char* entry;            // null where the loader enters the module itself
  const char* exit;
};

inline constexpr ModuleFlavour linuxFlavour{"Linux", "x86_64-linux", ".so", "ModuleEntry", "ModuleExit"};
inline constexpr ModuleFlavour macosFlavour{"macOS", "MacOS", "", "bundleEntry", "bundleExit"};
inline constexpr ModuleFlavour windowsFlavour{"Windows", "x86_64-win", ".vst3", nullptr, nullptr};

// The flavour this build's module has.
#if defined(QUORVEL_ENTRY_DLLMAIN)
inline constexpr const ModuleFlavour& systemFlavour = windowsFlavour;
#elif defined(QUORVEL_ENTRY_BUNDLE)
inline constexpr const ModuleFlavour& systemFlavour = macosFlavour;
#else
inline constexpr const ModuleFlavour& systemFlavour = linuxFlavour;
#endif
