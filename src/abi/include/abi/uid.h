// 16-byte interface and class IDs. Each is declared as four 32-bit words and
// laid out by the rule of the running system; hosts compare all 16 bytes.
#pragma once

#include "abi/types.h"

// The byte image of one ID, usable as constant data and as a TUID argument.
struct Steinberg_UidImage {
  char bytes[16];
};
static_assert(sizeof(Steinberg_UidImage) == sizeof(Steinberg_TUID));

namespace uid_layout {

constexpr void putByte(Steinberg_UidImage& image, int at, Steinberg_uint32 word, int shift) {
  image.bytes[at] = static_cast<char>((word >> shift) & 0xFFu);
}

// Linux and macOS: the four words in order, each most significant byte first.
constexpr Steinberg_UidImage wordsInOrder(Steinberg_uint32 w1, Steinberg_uint32 w2, Steinberg_uint32 w3,
                                          Steinberg_uint32 w4) {
  Steinberg_UidImage image{};
  const Steinberg_uint32 words[4] = {w1, w2, w3, w4};
  for (int w = 0; w < 4; ++w)
    for (int b = 0; b < 4; ++b) putByte(image, 4 * w + b, words[w], 24 - 8 * b);
  return image;
}

// Windows, the COM order: w1 least significant byte first, then the upper and
// the lower half of w2, each least significant byte first, then w3 and w4 as
// on the other systems.
constexpr Steinberg_UidImage comOrder(Steinberg_uint32 w1, Steinberg_uint32 w2, Steinberg_uint32 w3,
                                      Steinberg_uint32 w4) {
  Steinberg_UidImage image = wordsInOrder(w1, w2, w3, w4);
  for (int b = 0; b < 4; ++b) putByte(image, b, w1, 8 * b);
  putByte(image, 4, w2, 16);
  putByte(image, 5, w2, 24);
  putByte(image, 6, w2, 0);
  putByte(image, 7, w2, 8);
  return image;
}

}  // namespace uid_layout

// IDs are compared as whole 16-byte values in the running system's byte image.
constexpr bool uidEqual(const char* id, const Steinberg_UidImage& known) {
  for (int i = 0; i < 16; ++i)
    if (id[i] != known.bytes[i]) return false;
  return true;
}

constexpr Steinberg_UidImage Steinberg_inlineUid(Steinberg_uint32 w1, Steinberg_uint32 w2, Steinberg_uint32 w3,
                                                 Steinberg_uint32 w4) {
#if defined(QUORVEL_SYSTEM_WINDOWS)
  return uid_layout::comOrder(w1, w2, w3, w4);
#else
  return uid_layout::wordsInOrder(w1, w2, w3, w4);
#endif
}
