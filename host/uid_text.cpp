#include "host/uid_text.h"

#include <cstring>
#include <utility>

#include "abi/system.h"

namespace vst3host {

std::string uidText(const char (&bytes)[16]) {
  unsigned char image[16];
  std::memcpy(image, bytes, 16);
#if defined(QUORVEL_SYSTEM_WINDOWS)
  // The COM image stores the first word and both halves of the second least
  // significant byte first; the text reads them as numbers.
  std::swap(image[0], image[3]);
  std::swap(image[1], image[2]);
  std::swap(image[4], image[5]);
  std::swap(image[6], image[7]);
#endif
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char v : image) {
    out += digits[v >> 4];
    out += digits[v & 0xF];
  }
  return out;
}

}  // namespace vst3host
