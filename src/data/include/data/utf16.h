// UTF-16 text fields built at compile time from literals, zero-filled to their
// full width, as the ABI records carry them.
#pragma once

#include <array>
#include <cstddef>

#include "abi/types.h"

// Text is ASCII (char) or UTF-16 (char16_t) literal; ASCII widens unit by unit.
template <std::size_t Width, typename Char, std::size_t N>
constexpr std::array<Steinberg_char16, Width> utf16Field(const Char (&text)[N]) {
  static_assert(N <= Width, "the text and its terminator must fit the field");
  std::array<Steinberg_char16, Width> field{};
  for (std::size_t i = 0; i + 1 < N; ++i) field[i] = static_cast<Steinberg_char16>(text[i]);
  return field;
}

template <typename Char, std::size_t N>
constexpr void fillString128(Steinberg_String128& field, const Char (&text)[N]) {
  const auto units = utf16Field<128>(text);
  for (std::size_t i = 0; i < units.size(); ++i) field[i] = units[i];
}
