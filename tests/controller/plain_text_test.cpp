// The text of a plain value, for values the parameter mappings of this module
// cannot produce (negative zero, for one) as well as those they can.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "controller/plain_text.h"

namespace {

std::string textOf(double plain) {
  Steinberg_char16 string[128];
  std::fill(std::begin(string), std::end(string), 0xA5A5);
  writePlainText(plain, string);
  auto* const end = std::find(std::begin(string), std::end(string), 0);
  EXPECT_NE(end, std::end(string));
  if (end + 1 < std::end(string)) {
    EXPECT_EQ(end[1], 0xA5A5) << "written after the terminator";
  }
  return std::string(std::begin(string), end);
}

TEST(PlainText, DigitsAreTruncatedFromTheBinaryValue) {
  struct Case {
    double plain;
    const char* text;
  };
  const Case cases[] = {
      {1000, "1000.00"},
      {999.9999999999999, "999.99"},
      {20000, "20000.00"},
      {20, "20.00"},
      {632.4555320336758, "632.45"},
      {1, "1.00"},
      {0, "0.00"},
      {-0.0, "0.00"},
      {0.75, "0.74"},
      {0.7, "0.69"},
      {0.5, "0.50"},
      {0.11, "0.10"},
      {0.01, "0.00"},  // the second place divides by 0.1 * 0.1, not 0.01
      {0.13, "0.12"},
      {0.25, "0.24"},
      {0.3, "0.29"},
      {-0.5, "-0.50"},
      {-0.004, "-0.00"},
      {-1, "-1.00"},
      {10, "10.00"},
      {100.5, "100.50"},
      {99999.99, "99999.99"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.plain);
    EXPECT_EQ(textOf(k.plain), k.text);
  }
}

}  // namespace
