// The 32-bit pattern of a float, so that expectations compare patterns and a failure
// prints the pattern together with the value it stands for.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>

struct bits32 {
  std::uint32_t value;
  bool operator==(const bits32&) const = default;
};

inline bits32 bits_of(float x) { return bits32{std::bit_cast<std::uint32_t>(x)}; }

inline void PrintTo(bits32 b, std::ostream* os) {
  char text[48];
  std::snprintf(text, sizeof text, "0x%08X (%.9g)", static_cast<unsigned>(b.value),
                static_cast<double>(std::bit_cast<float>(b.value)));
  *os << text;
}
