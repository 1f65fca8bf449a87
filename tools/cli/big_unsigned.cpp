/*
 * Holds the number as 32-bit words, least significant first, with zero as an empty list. No
 * operation may leave a zero word on top, because bitLength, isZero and the comparison read the
 * size straight from the word count.
 */
#include "cli/big_unsigned.h"

#include <bit>

BigUnsigned::BigUnsigned(std::uint32_t value) {
  if (value != 0) words_.push_back(value);
}

// "12345678901" becomes 123456789 first, then the remaining "01" gives factor 100 and group 1:
// 123456789 * 100 + 1. Leading zeros add no words.
BigUnsigned BigUnsigned::fromDecimalDigits(std::string_view digits) {
  BigUnsigned n;
  // Nine digits at a time: 10^9 is the largest power of ten in a word.
  while (!digits.empty()) {
    const std::size_t count = digits.size() < 9 ? digits.size() : 9;
    std::uint32_t factor = 1, group = 0;
    for (std::size_t i = 0; i < count; ++i) {
      factor *= 10;
      group = group * 10 + static_cast<std::uint32_t>(digits[i] - '0');
    }
    n.multiplyAdd(factor, group);
    digits.remove_prefix(count);
  }
  return n;
}

// The words below the top one count in full: 2^32 is stored as {0, 1} and gives 32 + 1 = 33.
std::int64_t BigUnsigned::bitLength() const {
  if (words_.empty()) return 0;
  return static_cast<std::int64_t>(words_.size() - 1) * 32 + static_cast<std::int64_t>(std::bit_width(words_.back()));
}

// The largest product plus carry still fits in 64 bits. A factor of 0 would leave zero words on
// top. When the number is zero the loop does nothing and the addend becomes the only word.
void BigUnsigned::multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& word : words_) {
    const std::uint64_t product = std::uint64_t{word} * factor + carry;
    word = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
}

// Whole steps of 10^9 first, then one factor of at most 10^8; an exponent of 0 multiplies by 1.
void BigUnsigned::multiplyByPowerOf10(std::int64_t exponent) {
  for (; exponent >= 9; exponent -= 9) multiplyAdd(1000000000, 0);
  std::uint32_t factor = 1;
  for (; exponent > 0; --exponent) factor *= 10;
  multiplyAdd(factor, 0);
}

void BigUnsigned::shiftLeft(std::int64_t bits) {
  // Zero must return here, since the insertion below would give it zero words.
  if (words_.empty() || bits <= 0) return;
  const auto wordShift = static_cast<std::size_t>(bits / 32);
  const auto bitShift = static_cast<unsigned>(bits % 32);
  // Skipped for whole words, because shifting a 32-bit word by 32 is undefined.
  if (bitShift != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& word : words_) {
      const std::uint32_t next = word >> (32 - bitShift);
      word = (word << bitShift) | carry;
      carry = next;
    }
    if (carry != 0) words_.push_back(carry);
  }
  words_.insert(words_.begin(), wordShift, 0);
}

void BigUnsigned::halve() {
  for (std::size_t i = 0; i < words_.size(); ++i) {
    // Going upwards, the next word is still unshifted when its lowest bit is taken.
    const std::uint32_t high = i + 1 < words_.size() ? words_[i + 1] << 31 : 0;
    words_[i] = (words_[i] >> 1) | high;
  }
  // Only a top word of 1 becomes zero, and its bit moves into the word below, so one removal is
  // enough.
  if (!words_.empty() && words_.back() == 0) words_.pop_back();
}

void BigUnsigned::subtract(const BigUnsigned& other) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const std::int64_t difference = std::int64_t{words_[i]} - (i < other.words_.size() ? other.words_[i] : 0) - borrow;
    borrow = difference < 0 ? 1 : 0;
    // A negative difference borrows 2^32 from the next word: {0, 1} minus {1} gives 0xFFFFFFFF,
    // then 1 - 0 - 1 = 0, which is dropped.
    words_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
  }
  while (!words_.empty() && words_.back() == 0) words_.pop_back();
}

bool operator<(const BigUnsigned& a, const BigUnsigned& b) {
  // With no zero words on top, more words means a larger number; otherwise the highest differing
  // word decides.
  if (a.words_.size() != b.words_.size()) return a.words_.size() < b.words_.size();
  for (std::size_t i = a.words_.size(); i-- > 0;)
    if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i];
  return false;
}
