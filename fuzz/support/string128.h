// The checks of a String128, the 128 UTF-16 units a module writes a text into.
// Every String128 the harness hands over, and every one inside a record made
// by filledRecord, starts with the filler in each unit, so that the units the
// module leaves alone can be told from those it wrote.
#pragma once

#include <cstddef>
#include <string_view>

#include "abi/types.h"
#include "guarded.h"

inline constexpr std::size_t string128Units = 128;
inline constexpr char16_t string128Filler = 0xA5A5;  // filledRecord's 0xA5 bytes, as units

// A String128 to hand over, its units and the zones around it the filler.
class GuardedString128 {
 public:
  GuardedString128();
  char16_t* data() const { return units_.data(); }
  // The zones intact and every unit still the filler: the module wrote nothing.
  bool untouched() const;
  // The text the module wrote (see string128Text), with every unit after the
  // terminator and both zones as they were.
  std::u16string_view written() const;

 private:
  GuardedArray<char16_t> units_;
};

// The text in a String128 the module wrote: zero-terminated within the 128
// units, and valid UTF-16 (every surrogate in a pair).
std::u16string_view string128Text(const Steinberg_String128& units);
