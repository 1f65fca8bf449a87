// IDs are compared as whole 16-byte values in the running system's byte image.
#pragma once

#include "vst3/abi/uid.h"

inline bool uidEqual(const char* id, const Steinberg_UidImage& known) {
  for (int i = 0; i < 16; ++i)
    if (id[i] != known.bytes[i]) return false;
  return true;
}
