// A plain value as the text the host shows: two decimals, truncated, "." as
// the decimal point, an ASCII "-" for negative values. Written digit by digit
// with no library formatting and no locale.
#pragma once

#include <cmath>

#include "abi/types.h"

namespace plain_text {

constexpr int units = 128;  // a String128
// A sign, the digits, ".dd" and the terminator must fit in the field.
constexpr int integerDigitsMax = units - 5;
// The second decimal's place value is 0.1 * 0.1 as double arithmetic gives it,
// not the double nearest 0.01: the two give different digits for some values.
constexpr double secondPlace = 0.1 * 0.1;
static_assert(secondPlace == 0.010000000000000002);

// Writes a zero-terminated text at the start of a String128 and never past its
// end, whatever the arithmetic that drives it does; the rest stays as it was.
struct writer {
  Steinberg_char16* at;
  int used = 0;

  void put(char16_t unit) {
    if (used < units - 1) at[used++] = unit;
  }
  void put(const char* text) {
    while (*text != 0) put(static_cast<char16_t>(*text++));
  }
  void digit(int d) { put(static_cast<char16_t>(u'0' + d)); }
  void finish() { at[used] = 0; }
};

// Every place value comes from repeated multiplication by 10 or 0.1 and every
// digit is truncated, so the binary value shows through (0.75 reads 0.74).
inline void writeValue(writer& out, double v) {
  if (std::isnan(v)) {
    out.put("nan");
    return;
  }
  if (v < 0) {  // negative zero is not below 0 and reads 0.00
    out.put('-');
    v = -v;
  }
  // The place-value search below would never end on an infinity.
  if (std::isinf(v)) {
    out.put("inf");
    return;
  }
  if (v < 1) {
    out.digit(0);
  } else {
    double p = 1;
    int digits = 0;
    while (!(v < p)) {
      p *= 10;
      if (++digits > integerDigitsMax) {
        out.put("overflow");
        return;
      }
    }
    p *= 0.1;
    while (p >= 1) {
      const int d = static_cast<int>(v / p);
      out.digit(d);
      v -= d * p;
      p *= 0.1;
    }
  }
  out.put('.');
  int d = static_cast<int>(v / 0.1);
  out.digit(d);
  v -= d * 0.1;
  d = static_cast<int>(v / secondPlace);
  out.digit(d);
}

}  // namespace plain_text

// The text of a plain value at the start of string, zero-terminated, within
// the String128. NaN reads "nan", infinities "inf" and "-inf", and a value
// whose integer part needs more than integerDigitsMax digits "overflow" or
// "-overflow".
inline void writePlainText(double plain, Steinberg_char16* string) {
  plain_text::writer out{string};
  plain_text::writeValue(out, plain);
  out.finish();
}
