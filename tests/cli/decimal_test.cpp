// The tool's decimal reader: known bit patterns for tricky inputs on every C++
// library, and the very answers of std::from_chars wherever the library reads
// floating point, on those inputs and on many generated ones.
#include "cli/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What a failed read must leave in the value: a NaN no read produces.
constexpr std::uint64_t untouched = 0x7FF8DEADBEEF0000;

// The whole answer of one read. The value is kept as bits because == on doubles would take -0 for
// 0 and would never find the untouched NaN equal to itself.
struct Reading {
  std::errc error;
  std::size_t length;  // of the text read
  std::uint64_t bits;  // of the value afterwards
  bool operator==(const Reading&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Reading. The stream is set back to decimal for whatever is printed after it.
void PrintTo(const Reading& r, std::ostream* out) {
  *out << "{error " << static_cast<int>(r.error) << ", length " << r.length << ", bits 0x" << std::hex << r.bits
       << std::dec << "}";
}

// The value starts as the marker, so a reader that writes to it and then reports an error is
// caught by the comparison of bits. The length comes from the returned end pointer, which for
// invalid text must still be the start.
Reading readDecimal(std::string_view text, std::chars_format format) {
  double value = std::bit_cast<double>(untouched);
  const auto [end, error] = decimalFromChars(text.data(), text.data() + text.size(), value, format);
  return {error, static_cast<std::size_t>(end - text.data()), std::bit_cast<std::uint64_t>(value)};
}

#if defined(__cpp_lib_to_chars)
// Fed exactly as readDecimal is, marker included, so that the two Readings can be compared as they
// are, failed reads too.
Reading readWithLibrary(std::string_view text, std::chars_format format) {
  double value = std::bit_cast<double>(untouched);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format);
  return {error, static_cast<std::size_t>(end - text.data()), std::bit_cast<std::uint64_t>(value)};
}
#endif

// 5^n in decimal, digit by digit: 2^-n is these digits times 10^-n.
std::string powerOfFive(int n) {
  std::string digits = "1";
  for (int i = 0; i < n; ++i) {
    // Multiplies by 5 from the last digit to the first. The carry is at most 4, since 9 * 5 + 4 =
    // 49. From 125: 25 leaves 5 and carries 2, 12 leaves 2 and carries 1, 6 ends it, giving 625.
    int carry = 0;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
      const int product = (*d - '0') * 5 + carry;
      *d = static_cast<char>('0' + product % 10);
      carry = product / 10;
    }
    // What is carried out of the first digit is a single digit, so the text grows by at most one
    // place a round: 25 becomes 25 with 1 left over, then 125.
    if (carry != 0) digits.insert(digits.begin(), static_cast<char>('0' + carry));
  }
  return digits;
}

// The expected length may be shorter than the text, as reading stops at the first character that
// cannot belong to the number.
struct Case {
  std::string text;
  std::chars_format format;
  Reading expected;
};

constexpr auto fixed = std::chars_format::fixed;
constexpr auto general = std::chars_format::general;
// A value-initialised errc is what from_chars reports on success.
constexpr std::errc ok{};
constexpr std::errc invalid = std::errc::invalid_argument;
constexpr std::errc outOfRange = std::errc::result_out_of_range;

std::vector<Case> cases() {
  // Exactly halfway: 1 + 2^-53 between 1 and 1 + 2^-52; 1 + 3 * 2^-53
  // between 1 + 2^-52 (odd) and 1 + 2^-51; 2^-1075 between 0 and the
  // smallest subnormal; 2^1024 - 2^970 between the largest double (odd) and
  // 2^1024.
  const std::string halfPastOne = "1.00000000000000011102230246251565404236316680908203125";
  const std::string threeHalvesPastOne = "1.00000000000000033306690738754696212708950042724609375";
  // Followed by e-1075 in the table, these digits are exactly 2^-1075. The tie goes to the even
  // neighbour, zero, which counts as out of range; one more digit 1 after it must give the
  // smallest subnormal.
  const std::string halfSmallest = powerOfFive(1075);
  std::string justUnderHalfSmallest = halfSmallest;
  justUnderHalfSmallest.back() = '4';  // it ends in 5
  const std::string halfPastLargest =
      "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416"
      "692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959"
      "622842914819860834936475292719074168444365510704342711559699508093042880177904174497792";
  std::string justUnderHalfPastLargest = halfPastLargest;
  // The tie ends in 2, so this is the integer one below it and must still round down to the
  // largest double, while the tie itself overflows.
  justUnderHalfPastLargest.back() = '1';
  const std::string manyZeros(900, '0');  // past the digits that decide any rounding
  // About 1.1e399, too large for a double without any exponent in the text.
  const std::string manyOnes(400, '1');
  const std::string tinyFraction = "0." + std::string(300, '0') + "1";
  // This is 1e-331, below half the smallest subnormal, where tinyFraction, 1e-301, is still a
  // normal double.
  const std::string tooTinyFraction = "0." + std::string(330, '0') + "1";
  const std::string pi = "3.14159265358979323846264338327950288419716939937510582097494459";

  // Invalid text expects length 0, but a number out of range expects its full length, since it was
  // well formed and only its value failed. An exponent without digits is left unread, so 1e+ gives
  // 1 with length 1, and fixed leaves every exponent unread.
  return {
      // Where a number starts and ends.
      {"", fixed, {invalid, 0, untouched}},
      {"-", fixed, {invalid, 0, untouched}},
      {".", fixed, {invalid, 0, untouched}},
      {"-.", general, {invalid, 0, untouched}},
      {"-x", fixed, {invalid, 0, untouched}},
      {"+1", fixed, {invalid, 0, untouched}},
      {" 1", fixed, {invalid, 0, untouched}},
      {"e5", general, {invalid, 0, untouched}},
      {"0", fixed, {ok, 1, 0x0000000000000000}},
      {"-0", fixed, {ok, 2, 0x8000000000000000}},
      {"-0.000", general, {ok, 6, 0x8000000000000000}},
      {"00012", fixed, {ok, 5, 0x4028000000000000}},
      {"5.", fixed, {ok, 2, 0x4014000000000000}},
      {".5", fixed, {ok, 2, 0x3FE0000000000000}},
      {"-.5", fixed, {ok, 3, 0xBFE0000000000000}},
      {"-1.5", fixed, {ok, 4, 0xBFF8000000000000}},
      {"12 Hz", fixed, {ok, 2, 0x4028000000000000}},
      {"0x10", general, {ok, 1, 0x0000000000000000}},
      {"1..5", fixed, {ok, 2, 0x3FF0000000000000}},
      {"1e5", fixed, {ok, 1, 0x3FF0000000000000}},
      {"1e5", general, {ok, 3, 0x40F86A0000000000}},
      {"1E2", general, {ok, 3, 0x4059000000000000}},
      {"1.e5", general, {ok, 4, 0x40F86A0000000000}},
      {"1e+2", general, {ok, 4, 0x4059000000000000}},
      {"1e-2", general, {ok, 4, 0x3F847AE147AE147B}},
      {"1e2.5", general, {ok, 3, 0x4059000000000000}},
      {"1e", general, {ok, 1, 0x3FF0000000000000}},
      {"1e+", general, {ok, 1, 0x3FF0000000000000}},
      {"1e-x", general, {ok, 1, 0x3FF0000000000000}},
      {"0e999999999999999999", general, {ok, 20, 0x0000000000000000}},
      {"1e999999999999999999999", general, {outOfRange, 23, untouched}},
      {"1e-999999999999999999", general, {outOfRange, 21, untouched}},
      // Decimals that have no exact double.
      {"0.1", fixed, {ok, 3, 0x3FB999999999999A}},
      {"20000.0000000000001", fixed, {ok, 19, 0x40D3880000000000}},
      {pi, fixed, {ok, pi.size(), 0x400921FB54442D18}},
      {"123456789012345678901234567890", fixed, {ok, 30, 0x45F8EE90FF6C373E}},
      {"18446744073709551617", fixed, {ok, 20, 0x43F0000000000000}},
      {"1e22", general, {ok, 4, 0x4480F0CF064DD592}},
      {"1e23", general, {ok, 4, 0x44B52D02C7E14AF6}},
      {"1e-30", general, {ok, 5, 0x39B4484BFEEBC2A0}},
      {tinyFraction, fixed, {ok, tinyFraction.size(), 0x017124E63593F5E1}},
      {tooTinyFraction, fixed, {outOfRange, tooTinyFraction.size(), untouched}},
      // Halfway cases: ties go to the even neighbour, anything past a tie
      // (however far down) goes up.
      {"9007199254740993", fixed, {ok, 16, 0x4340000000000000}},
      {"9007199254740995", fixed, {ok, 16, 0x4340000000000002}},
      {"9007199254740993.0000000000000000000001", fixed, {ok, 39, 0x4340000000000001}},
      {halfPastOne, fixed, {ok, halfPastOne.size(), 0x3FF0000000000000}},
      {halfPastOne + manyZeros, fixed, {ok, halfPastOne.size() + 900, 0x3FF0000000000000}},
      {halfPastOne + manyZeros + "1", fixed, {ok, halfPastOne.size() + 901, 0x3FF0000000000001}},
      {threeHalvesPastOne, fixed, {ok, threeHalvesPastOne.size(), 0x3FF0000000000002}},
      // Subnormals and the edges of the range.
      {"4.9406564584124654e-324", general, {ok, 23, 0x0000000000000001}},
      {"8.5e-323", general, {ok, 8, 0x0000000000000011}},
      {"2.4703282292062328e-324", general, {ok, 23, 0x0000000000000001}},
      {"2.4703282292062327e-324", general, {outOfRange, 23, untouched}},
      {halfSmallest + "e-1075", general, {outOfRange, halfSmallest.size() + 6, untouched}},
      {halfSmallest + "1e-1076", general, {ok, halfSmallest.size() + 7, 0x0000000000000001}},
      {justUnderHalfSmallest + "e-1075", general, {outOfRange, halfSmallest.size() + 6, untouched}},
      {"2.2250738585072011e-308", general, {ok, 23, 0x000FFFFFFFFFFFFF}},
      {"2.2250738585072012e-308", general, {ok, 23, 0x0010000000000000}},
      {"2.2250738585072014e-308", general, {ok, 23, 0x0010000000000000}},
      {"1.7976931348623157e308", general, {ok, 22, 0x7FEFFFFFFFFFFFFF}},
      {"1.7976931348623158e308", general, {ok, 22, 0x7FEFFFFFFFFFFFFF}},
      {"1.7976931348623159e308", general, {outOfRange, 22, untouched}},
      {justUnderHalfPastLargest, fixed, {ok, halfPastLargest.size(), 0x7FEFFFFFFFFFFFFF}},
      {halfPastLargest, fixed, {outOfRange, halfPastLargest.size(), untouched}},
      {manyOnes, fixed, {outOfRange, manyOnes.size(), untouched}},
  };
}

TEST(CliDecimal, ReadsTheNearestDoubleTiesToEven) {
  for (const Case& c : cases()) {
    // Some texts run to hundreds of digits, so a failure message shows just the first 60
    // characters.
    const std::string shown = c.text.size() > 60 ? c.text.substr(0, 60) + "..." : c.text;
    EXPECT_EQ(readDecimal(c.text, c.format), c.expected) << '"' << shown << '"';
#if defined(__cpp_lib_to_chars)
    // Holding the library to the same table also checks the expected values themselves.
    EXPECT_EQ(readWithLibrary(c.text, c.format), c.expected) << '"' << shown << "\" with std::from_chars";
#endif
  }
}

// std::from_chars reads these; the tool takes finite numbers only.
TEST(CliDecimal, ReadsNoInfinityOrNan) {
  // Nothing may be consumed, not even the sign: -inf must give length 0, not 1.
  for (const std::string_view text : {"inf", "-inf", "INF", "infinity", "nan", "-nan", "nan(1)", "NaN"})
    for (const std::chars_format format : {fixed, general})
      EXPECT_EQ(readDecimal(text, format), (Reading{invalid, 0, untouched})) << text;
}

#if defined(__cpp_lib_to_chars)
// Text around every kind of double: its shortest form, nearby digits, and the
// exact point halfway to the next double, on it, just above and just below.
std::vector<std::string> textsAroundDoubles(std::mt19937_64& random, int count) {
  std::vector<std::string> texts;
  char buffer[1200];
  // Takes auto because it prints both double and long double. The result is a copy, so the shared
  // buffer can be reused at once. The precision counts digits after the point.
  const auto print = [&](auto value, std::chars_format format, int precision) {
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format, precision).ptr);
  };
  for (int i = 0; i < count; ++i) {
    double x = 0;
    // Shifting by 12 leaves 52 bits, so sign and exponent field are zero and the value is a
    // subnormal or 0. The other patterns may be an infinity or NaN and are then drawn again.
    do x = std::bit_cast<double>(i % 8 == 0 ? random() >> 12 : random());  // every eighth a subnormal
    while (!std::isfinite(x));
    texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
    // 16 places after the point make 17 significant digits, enough to tell any double from its
    // neighbours; the 19 below go past that.
    texts.push_back(print(x, std::chars_format::scientific, 16));
    texts.push_back(print(x, std::chars_format::scientific, 19));
    // At the lower bound, 40 places still leave eleven significant digits; much smaller values
    // would print as little but zeros.
    if (std::fabs(x) > 1e-30 && std::fabs(x) < 1e30) texts.push_back(print(x, fixed, 40));
    // The step goes away from zero for negative values too, so in the texts below more digits mean
    // a point nearer to next, whatever the sign.
    const double next = std::nextafter(x, x < 0 ? -INFINITY : INFINITY);
    if (!std::isfinite(next)) continue;
    // Exact in long double's 64 bits; 780 digits hold any such point.
    const long double halfway = (static_cast<long double>(x) + next) / 2;
    std::string tie = print(halfway, std::chars_format::scientific, 780);
    const std::size_t e = tie.find('e');
    std::string mantissa = tie.substr(0, e);
    const std::string exponent = tie.substr(e);
    // Without the trailing zeros the last digit can be lowered by one with no borrow. From a tie
    // of 1.25 come 1.25, then 1.251 just above and 1.249 just below; the tie must go to the even
    // neighbour, the others to next and to x.
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    texts.push_back(mantissa + exponent);
    texts.push_back(mantissa + "1" + exponent);
    mantissa.back() = static_cast<char>(mantissa.back() - 1);  // ends in 5
    texts.push_back(mantissa + "9" + exponent);
  }
  return texts;
}

// Random digits with a point anywhere (or none), leading zeros, a sign and an
// exponent (or none) across the whole range and past it.
std::vector<std::string> randomDecimals(std::mt19937_64& random, int count) {
  std::vector<std::string> texts;
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  for (int i = 0; i < count; ++i) {
    std::string text = below(4) == 0 ? "-" : "";
    text.append(static_cast<std::size_t>(below(4)), '0');
    const int digits = 1 + below(30);
    // Ranges from -1 to digits. The loop never reaches digits, so that value also means no point:
    // with 3 digits, 0 gives .ddd, 2 gives dd.d, and both -1 and 3 give ddd.
    const int point = below(digits + 2) - 1;  // -1: none
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + below(10));
    }
    // Two texts in three get an exponent part. The number runs from -350 to 349, so after E- a
    // negative one makes a malformed part such as E--12, where both readers have to stop before
    // the E.
    if (below(3) != 0) text += (below(2) == 0 ? "e" : "E-") + std::to_string(below(700) - 350);
    texts.push_back(text);
  }
  return texts;
}

// The seed is fixed, so a failure comes back on the next run. Each text is read in both formats;
// in fixed, the readers must also agree on stopping before the exponent. ASSERT ends the test at
// the first difference instead of reporting thousands.
TEST(CliDecimal, AnswersAsTheLibrarysFromChars) {
  std::mt19937_64 random(0x51C0DE);
  std::vector<std::string> texts = textsAroundDoubles(random, 3000);
  // Draws from the same generator after the first call, so changing the first count changes these
  // texts as well.
  for (std::string& text : randomDecimals(random, 3000)) texts.push_back(std::move(text));
  for (const std::string& text : texts)
    for (const std::chars_format format : {fixed, general})
      ASSERT_EQ(readDecimal(text, format), readWithLibrary(text, format))
          << '"' << text << "\" " << (format == fixed ? "fixed" : "general");
}
#else
// Has the same name as the real test, so that a run on such a library reports it as skipped
// instead of leaving it out.
TEST(CliDecimal, AnswersAsTheLibrarysFromChars) {
  GTEST_SKIP() << "this C++ library's std::from_chars reads no floating point";
}
#endif

}  // namespace
