// Where a bundle keeps its module file and which functions enter and leave the
// module, for each system's entry flavour.
#pragma once

#include "abi/system.h"

namespace vst3host {

struct ModuleFlavour {
  const char* name;             // for test names
  const char* binaryDirectory;  // inside the bundle's Contents
  const char* suffix;           // of the module file, after the bundle's base name
  const char* entry;            // null where the loader enters the module itself
  const char* exit;
};

// Linux and Windows keep each architecture's module in a folder of its own; a
// macOS module is one universal file.
#if defined(QUORVEL_ARCH_X86_64)
inline constexpr const char* linuxBinaryDirectory = "x86_64-linux";
inline constexpr const char* windowsBinaryDirectory = "x86_64-win";
#else
inline constexpr const char* linuxBinaryDirectory = "aarch64-linux";
inline constexpr const char* windowsBinaryDirectory = "arm64-win";
#endif

inline constexpr ModuleFlavour linuxFlavour{"Linux", linuxBinaryDirectory, ".so", "ModuleEntry", "ModuleExit"};
inline constexpr ModuleFlavour macosFlavour{"macOS", "MacOS", "", "bundleEntry", "bundleExit"};
inline constexpr ModuleFlavour windowsFlavour{"Windows", windowsBinaryDirectory, ".vst3", nullptr, nullptr};

// The flavour this build's module has.
#if defined(QUORVEL_ENTRY_DLLMAIN)
inline constexpr const ModuleFlavour& systemFlavour = windowsFlavour;
#elif defined(QUORVEL_ENTRY_BUNDLE)
inline constexpr const ModuleFlavour& systemFlavour = macosFlavour;
#else
inline constexpr const ModuleFlavour& systemFlavour = linuxFlavour;
#endif

}  // namespace vst3host
