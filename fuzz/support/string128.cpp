/*
 * Finds the terminator within the fixed array, requires valid UTF-16 before it and returns a view
 * into the caller's units, not a copy. GuardedString128 adds the checks of the zones and the
 * unused units.
 */
#include "string128.h"

#include <algorithm>

#include "fuzz_check.h"

namespace {

constexpr std::uint32_t fillerPattern = 0xA5A5A5A5;

bool isFiller(char16_t u) { return u == string128Filler; }
bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool validUtf16(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isLowSurrogate(text[i])) return false;
    // The increment steps onto the low half, so the loop resumes after the pair; a high surrogate
    // in last place fails the size test.
    if (isHighSurrogate(text[i]) && !(++i < text.size() && isLowSurrogate(text[i]))) return false;
  }
  return true;
}

std::u16string_view textIn(const char16_t* units) {
  const char16_t* end = std::find(units, units + string128Units, u'\0');
  FUZZ_CHECK(end != units + string128Units);
  const std::u16string_view text(units, static_cast<std::size_t>(end - units));
  FUZZ_CHECK(validUtf16(text));
  return text;
}

}  // namespace

GuardedString128::GuardedString128() : units_(string128Units, string128Filler, fillerPattern) {}

bool GuardedString128::untouched() const {
  return units_.guardsIntact() && std::all_of(units_.begin(), units_.end(), isFiller);
}

std::u16string_view GuardedString128::written() const {
  FUZZ_CHECK(units_.guardsIntact());
  const std::u16string_view text = textIn(units_.data());
  // The terminator is at index 127 at the latest, so this start never passes end().
  FUZZ_CHECK(std::all_of(units_.begin() + text.size() + 1, units_.end(), isFiller));
  return text;
}

std::u16string_view string128Text(const Steinberg_String128& units) { return textIn(units); }
