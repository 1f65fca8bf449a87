#include "cli/decimal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "cli/big_unsigned.h"

namespace {

// A halfway point between two doubles has at most 767 significant digits, so
// the first 800 and whether any digit after them is nonzero round as all of
// them would.
constexpr std::size_t keptDigits = 800;
// Far past any exponent that can matter, and far from overflowing the scale.
constexpr std::int64_t exponentLimit = 1'000'000'000'000'000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number as digits × 10^scale.
struct Significand {
  std::string digits;  // leading zeros dropped, at most keptDigits
  std::int64_t scale = 0;
  bool dropped = false;  // a nonzero digit past keptDigits

  void integerDigit(char d) {
    if (digits.empty() && d == '0') return;
    if (digits.size() < keptDigits) {
      digits += d;
    } else {
      ++scale;
      dropped = dropped || d != '0';
    }
  }
  void fractionDigit(char d) {
    if (digits.size() < keptDigits) {
      if (!digits.empty() || d != '0') digits += d;
      --scale;
    } else {
      dropped = dropped || d != '0';
    }
  }
};

// The bits of the double nearest to numerator / denominator (ties to even), or
// none when that is zero or past the largest finite double.
std::optional<std::uint64_t> nearestDoubleBits(BigUnsigned numerator, BigUnsigned denominator) {
  // The ratio scaled by 2^shift into [2^55, 2^57): its integer part then holds
  // the 53 bits of a normal double and the bits that round them.
  const std::int64_t shift = 56 - numerator.bitLength() + denominator.bitLength();
  if (shift > 0)
    numerator.shiftLeft(shift);
  else
    denominator.shiftLeft(-shift);
  denominator.shiftLeft(56);
  std::uint64_t quotient = 0;
  for (int bit = 56; bit >= 0; --bit) {
    if (!(numerator < denominator)) {
      numerator.subtract(denominator);
      quotient |= std::uint64_t{1} << bit;
    }
    denominator.halve();
  }
  const bool inexact = !numerator.isZero();

  // The ratio is in [2^top, 2^(top+1)); a double's last bit there is worth
  // 2^step, never less than the smallest subnormal's 2^-1074.
  const std::int64_t top = static_cast<std::int64_t>(std::bit_width(quotient)) - 1 - shift;
  const std::int64_t step = std::max<std::int64_t>(top - 52, -1074);
  const std::int64_t cut = step + shift;  // quotient bits below the double's last one
  if (cut >= 64) return std::nullopt;
  std::uint64_t mantissa = quotient >> cut;
  const std::uint64_t rest = quotient & ((std::uint64_t{1} << cut) - 1);
  const std::uint64_t half = std::uint64_t{1} << (cut - 1);
  if (rest > half || (rest == half && (inexact || (mantissa & 1) != 0))) ++mantissa;
  if (mantissa == 0) return std::nullopt;
  // A carry out of the 53 bits runs into the exponent field, as it should;
  // subnormals (step -1074, mantissa below 2^52) get exponent field 0.
  const std::uint64_t bits = (static_cast<std::uint64_t>(step + 1074) << 52) + mantissa;
  if (bits >= 0x7FF0000000000000) return std::nullopt;
  return bits;
}

}  // namespace

std::from_chars_result decimalFromChars(const char* first, const char* last, double& value, std::chars_format format) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  Significand number;
  const char* const integerStart = p;
  for (; p != last && isDigit(*p); ++p) number.integerDigit(*p);
  bool anyDigit = p != integerStart;
  if (p != last && *p == '.') {
    const char* const fractionStart = ++p;
    for (; p != last && isDigit(*p); ++p) number.fractionDigit(*p);
    anyDigit = anyDigit || p != fractionStart;
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};
  // An exponent without digits is not part of the number.
  if (format != std::chars_format::fixed && p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool exponentNegative = q != last && *q == '-';
    if (q != last && (*q == '-' || *q == '+')) ++q;
    if (q != last && isDigit(*q)) {
      std::int64_t exponent = 0;
      for (; q != last && isDigit(*q); ++q)
        if (exponent < exponentLimit) exponent = exponent * 10 + (*q - '0');
      number.scale += exponentNegative ? -exponent : exponent;
      p = q;
    }
  }

  const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
  if (number.digits.empty()) {
    value = std::bit_cast<double>(sign);
    return {p, std::errc()};
  }
  // Any digit past the kept ones, as one more: it moves the value off a
  // halfway point, as the dropped digits do, and no further.
  if (number.dropped) {
    number.digits += '1';
    --number.scale;
  }
  // The value is in [10^(magnitude-1), 10^magnitude): from 10^309 on it is past
  // the largest double (about 1.8e308), below 10^-324 it is under half the
  // smallest subnormal (about 4.9e-324).
  const std::int64_t magnitude = static_cast<std::int64_t>(number.digits.size()) + number.scale;
  if (magnitude > 309 || magnitude <= -324) return {p, std::errc::result_out_of_range};
  BigUnsigned numerator = BigUnsigned::fromDecimalDigits(number.digits);
  BigUnsigned denominator(1);
  if (number.scale > 0)
    numerator.multiplyByPowerOf10(number.scale);
  else
    denominator.multiplyByPowerOf10(-number.scale);
  const std::optional<std::uint64_t> bits = nearestDoubleBits(std::move(numerator), std::move(denominator));
  if (!bits) return {p, std::errc::result_out_of_range};
  value = std::bit_cast<double>(*bits | sign);
  return {p, std::errc()};
}
