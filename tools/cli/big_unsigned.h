// An unsigned integer of any size, with just the operations an exactly rounded
// decimal-to-binary conversion needs.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint32_t value = 0);
  // The value of a string of decimal digits ('0' to '9' only).
  static BigUnsigned fromDecimalDigits(std::string_view digits);

  bool isZero() const { return words_.empty(); }
  std::int64_t bitLength() const;

  // factor >= 1.
  void multiplyAdd(std::uint32_t factor, std::uint32_t addend);
  void multiplyByPowerOf10(std::int64_t exponent);
  void shiftLeft(std::int64_t bits);
  void halve();
  // Requires other <= *this.
  void subtract(const BigUnsigned& other);

  friend bool operator<(const BigUnsigned& a, const BigUnsigned& b);

 private:
  std::vector<std::uint32_t> words_;  // least significant first, no zero word on top
};
