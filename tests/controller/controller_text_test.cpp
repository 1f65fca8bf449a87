// Parameter values as the text a host's generic interface shows and accepts,
// and the exported parser behind it.
#include <cmath>
#include <limits>
#include <string>

#include "abi/system.h"
#include "controller_support.h"
using namespace quorvel;

using namespace vst3host;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// A unit that is neither zero nor part of any expected text, so places never written can be
// recognized.
constexpr Steinberg_char16 fill = 0xA5A5;

class ControllerText : public ControllerTest {
 protected:
  // The text written for a normalized value. The buffer is wider than a
  // String128 so that a write past its 128 units would be caught.
  std::u16string show(Steinberg_Vst_ParamID id, double value) {
    Steinberg_char16 buffer[160];
    std::fill(std::begin(buffer), std::end(buffer), fill);
    EXPECT_EQ(c()->getParamStringByValue(controller, id, value, buffer), Steinberg_kResultOk);
    // If there is no zero within the first 128 units, the text comes out 128 long and the next
    // check fails.
    std::u16string text(buffer, std::find(buffer, buffer + 128, 0));
    EXPECT_LT(text.size(), 128u) << "no terminator within the String128";
    // The search begins one unit past the terminator and ends at the first stray write, as one
    // failure tells enough.
    for (std::size_t i = text.size() + 1; i < 160; ++i)
      if (buffer[i] != fill) {
        ADD_FAILURE() << "unit " << i << " written after the terminator";
        break;
      }
    return text;
  }

  // The text is taken by value, so that data() gives the writable pointer the call is passed. The
  // value starts at 0.125, which would show through if the call wrote nothing.
  double parse(Steinberg_Vst_ParamID id, std::u16string text) {
    double value = 0.125;
    EXPECT_EQ(c()->getParamValueByString(controller, id, text.data(), &value), Steinberg_kResultOk);
    return value;
  }
};

// Each unit is cut to one byte. That is enough for the ASCII the controller shows; other
// characters serve only as trace labels here.
std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST_F(ControllerText, ShowsTwoTruncatedDecimals) {
  struct Case {
    Steinberg_Vst_ParamID id;
    double value;
    const char* text;
  };
  // A cutoff is 20 * 1000^value Hz, so 0.5 gives 632.45; a coefficient is 2 * value - 1, so 0.25
  // gives -0.50. Values outside 0 to 1 follow the same formulas without being limited: a cutoff at
  // 2 is about 20 million Hz. The sign stays even when the shown digits are all zero.
  const Case cases[] = {
      {cutoffId, 0, "20.00"},
      {cutoffId, 0.5, "632.45"},
      // The stored default maps to just under 1000 Hz, and 1 to just under
      // 20000 Hz: truncation shows the digits below.
      {cutoffId, 0.5663233347786729, "999.99"},
      {cutoffId, 1, "19999.99"},
      {cutoffId, 2, "19999999.99"},
      {cutoffId, -1, "0.02"},
      {inputCoefficientId, 0, "-1.00"},
      {inputCoefficientId, 0.25, "-0.50"},
      {inputCoefficientId, 0.5, "0.00"},
      {inputCoefficientId, 0.75, "0.50"},
      {inputCoefficientId, 1, "1.00"},
      {inputCoefficientId, 0.875, "0.74"},     // plain 0.75
      {lowpassCoefficientId, 0.63, "0.25"},    // plain 0.26000000000000001
      {lowpassCoefficientId, 0.498, "-0.00"},  // plain -0.004
      {lowpassCoefficientId, 500.5, "1000.00"},
      {lowpassCoefficientId, 500.49999999999994, "999.99"},  // plain 999.9999999999999
      {lowpassCoefficientId, 10000.5, "20000.00"},
      {lowpassCoefficientId, -4, "-9.00"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.id << " at " << k.value);
    EXPECT_EQ(narrow(show(k.id, k.value)), k.text);
  }
}

TEST_F(ControllerText, ValuesNoNumberFitsAreShownShort) {
  struct Case {
    Steinberg_Vst_ParamID id;
    double value;
    const char* text;
  };
  // Infinity and overflow are different cases. At 1e300 the cutoff formula itself leaves the range
  // of a double and gives "inf", while at 41 the result is finite but has too many digits. For a
  // coefficient, -4.5e123 becomes -9e123, one digit more than the 123 that fit. The sign of a NaN
  // is not shown.
  const Case cases[] = {
      {cutoffId, 1e300, "inf"},
      {cutoffId, inf, "inf"},
      {cutoffId, nan, "nan"},
      {cutoffId, 41, "overflow"},  // about 2e124 Hz: 125 integer digits
      {inputCoefficientId, inf, "inf"},
      {inputCoefficientId, -inf, "-inf"},
      {inputCoefficientId, -nan, "nan"},
      {inputCoefficientId, 1e200, "overflow"},
      {inputCoefficientId, -1e200, "-overflow"},
      {inputCoefficientId, -4.5e123, "-overflow"},  // 124 integer digits
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.id << " at " << k.value);
    EXPECT_EQ(narrow(show(k.id, k.value)), k.text);
  }
}

TEST_F(ControllerText, TheWidestNumberFillsTheString128) {
  // 123 integer digits: with the sign, ".dd" and the terminator, 128 units.
  const std::u16string negative = show(inputCoefficientId, -4.5e122);
  // The value -4.5e122 is plain -9e122. One sign, 123 digits, the point and two decimals make 127
  // units, which leaves just the terminator, and put the point at index 124. Without the sign
  // everything moves one place forward.
  ASSERT_EQ(negative.size(), 127u);
  EXPECT_EQ(negative[0], u'-');
  EXPECT_EQ(negative[124], u'.');
  const std::u16string positive = show(inputCoefficientId, 4.5e122);
  ASSERT_EQ(positive.size(), 126u);
  EXPECT_EQ(positive[123], u'.');
  // The pieces leave out the sign and the point. What remains is checked for being digits only,
  // not for which digits they are.
  for (const std::u16string& text :
       {negative.substr(1, 123), negative.substr(125), positive.substr(0, 123), positive.substr(124)})
    for (char16_t unit : text) ASSERT_TRUE(unit >= u'0' && unit <= u'9') << narrow(text);
}

TEST_F(ControllerText, UnknownIdsWriteNothing) {
  // Both directions are tried with each ID: the refusal must leave the text buffer and the value
  // exactly as they were.
  for (Steinberg_Vst_ParamID id : unknownIds) {
    SCOPED_TRACE(id);
    Steinberg_String128 string;
    std::fill(std::begin(string), std::end(string), fill);
    EXPECT_EQ(c()->getParamStringByValue(controller, id, 0.5, string), Steinberg_kResultFalse);
    EXPECT_TRUE(std::all_of(std::begin(string), std::end(string), [](Steinberg_char16 u) { return u == fill; }));
    std::u16string text = u"1000";
    double value = 0.125;
    EXPECT_EQ(c()->getParamValueByString(controller, id, text.data(), &value), Steinberg_kResultFalse);
    EXPECT_EQ(value, 0.125);
  }
}

// The plain value is the one before mapping to normalized form. The table serves both the parser
// alone and the controller's call built on it.
struct ParseCase {
  std::u16string text;
  double plain;
};

// Exactly what the parser yields; anything but a leading "-", digits and a
// "." followed by a digit ends the number.
const ParseCase parseCases[] = {
    {u"1000", 1000}, {u"20000", 20000}, {u"20", 20},    {u"0.5", 0.5},     {u"-0.5", -0.5}, {u"12.5 Hz", 12.5},
    {u".5", 0.5},    {u"5.", 5},        {u"5.x", 5},    {u"+5", 0},        {u" 5", 0},      {u"abc", 0},
    {u"", 0},        {u"1e3", 1},       {u"1,5", 1},    {u"1.25.5", 1.25}, {u"007", 7},     {u"--5", -0.0},
    {u"-", -0.0},    {u"-0", -0.0},     {u"\uFF15", 0}, {u"\u0665", 0},    {u"0.25", 0.25}, {u"-1000", -1000},
};

TEST_F(ControllerText, ExportedParserReadsItsOwnFormOnly) {
  using parser = void (*)(const Steinberg_char16*, double*);
  // The function is looked up by name in the loaded module, so the cast has to match its real
  // signature.
  const auto TCharToD = reinterpret_cast<parser>(module->symbol("TCharToD"));
#if defined(QUORVEL_SYSTEM_WINDOWS)
  ASSERT_EQ(TCharToD, nullptr) << "a Windows module exports its entry points only";
  // Skipping returns from the test, so nothing below calls the null pointer.
  GTEST_SKIP() << "no exported parser on Windows";
#endif
  ASSERT_NE(TCharToD, nullptr);
  for (const ParseCase& k : parseCases) {
    SCOPED_TRACE(narrow(k.text));
    double result = 0.125;
    TCharToD(k.text.c_str(), &result);
    EXPECT_EQ(result, k.plain);
    // The sign needs its own check because -0.0 equals 0.0. In "--5" the first minus is taken and
    // the second ends the number, which leaves -0.0.
    EXPECT_EQ(std::signbit(result), std::signbit(k.plain));
  }
  // Ten places, each a repeated tenth: not the nearest double to the text.
  double result = 0;
  TCharToD(u"0.1234567891", &result);
  EXPECT_NEAR(result, 0.1234567891, 1e-15);
}

TEST_F(ControllerText, ParsedTextIsMappedWithoutLimits) {
  for (const ParseCase& k : parseCases) {
    SCOPED_TRACE(narrow(k.text));
    EXPECT_EQ(parse(inputCoefficientId, k.text), (k.plain + 1) / 2);
    EXPECT_EQ(parse(lowpassCoefficientId, k.text), (k.plain + 1) / 2);
    const double cutoff = parse(cutoffId, k.text);
    // The cutoff maps back as log(plain / 20) / log(1000), which is positive above 20 Hz and
    // negative below: 5 gives about -0.2. Zero of either sign gives minus infinity and a negative
    // frequency NaN. Exactly 20 matches none of these branches and is checked below.
    if (k.plain > 20) {
      EXPECT_GT(cutoff, 0);
    } else if (k.plain > 0 && k.plain < 20) {
      EXPECT_LT(cutoff, 0);
    } else if (k.plain == 0) {
      EXPECT_EQ(cutoff, -inf);
    } else if (k.plain < 0) {
      EXPECT_TRUE(std::isnan(cutoff));
    }
  }
  // Results that pass through a logarithm are compared with a few units of rounding allowed. At 20
  // Hz the logarithm is that of 1, so 0 is expected exactly, as are the coefficients, which need
  // only an addition and a halving.
  EXPECT_DOUBLE_EQ(parse(cutoffId, u"1000"), 0.5663233347786729);
  EXPECT_EQ(parse(cutoffId, u"20"), 0);
  EXPECT_DOUBLE_EQ(parse(cutoffId, u"20000"), 1);
  EXPECT_EQ(parse(inputCoefficientId, u"1000"), 500.5);
  EXPECT_EQ(parse(inputCoefficientId, u"-0.5"), 0.25);
  EXPECT_EQ(parse(inputCoefficientId, u"12.5 Hz"), 6.75);
  // The stored values are not touched.
  expectPlainValues(1000, 1, 0);
}

TEST_F(ControllerText, ShownTextReadsBackToTheValueShown) {
  // These steps are plain -1, -0.5, 0, 0.5 and 1, which two decimals show without loss: 0.25 is
  // shown as "-0.50" and read back as (-0.5 + 1) / 2 = 0.25. The cutoff is left out, as truncation
  // shows its default as 999.99.
  for (double value : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(parse(inputCoefficientId, show(inputCoefficientId, value)), value);
  }
}

}  // namespace
