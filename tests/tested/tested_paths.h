// What the host-style tests load: the build tree's bundle and factory presets,
// or the copies an environment variable names (QUORVEL_BUNDLE, QUORVEL_PRESETS),
// so that the same programs check what a package installed.
#pragma once

#include <cstdlib>
#include <string>

// The path the variable names when it is set and not empty, else the built one.
inline std::string testedPath(const char* variable, const char* built) {
  const char* chosen = std::getenv(variable);
  return chosen != nullptr && *chosen != '\0' ? chosen : built;
}

inline std::string testedBundle() { return testedPath("QUORVEL_BUNDLE", QUORVEL_BUNDLE_PATH); }
