// The UTF-16 text of the ABI's records as UTF-8, and back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "abi/types.h"

namespace vst3host {

// Up to the first zero or the end of the field.
std::string utf8Of(const Steinberg_char16* text, std::size_t capacity);
template <std::size_t N>
std::string utf8Of(const Steinberg_char16 (&text)[N]) {
  return utf8Of(text, N);
}
std::u16string utf16Of(std::string_view text);

}  // namespace vst3host
