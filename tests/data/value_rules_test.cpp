// Normalized-to-plain, plain-to-normalized and conforming, on the real records
// and on records that carry the toggled and integer bits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/parameters.h"
#include "data/value_rules.h"

namespace {

// Both names bind to fixed places in parameterInData, so reordering that table changes which
// record these tests run on.
const parameterData& cutoff = parameterInData[0];
const parameterData& inputCoefficient = parameterInData[1];

TEST(ValueRules, CutoffMapsLogarithmically) {
  EXPECT_EQ(normalizedToPlain(cutoff, 0.0), 20.0);
  // Halfway along a logarithmic range is the geometric mean of its ends: 20 * sqrt(20000 / 20) =
  // 20 * sqrt(1000), about 632.5.
  EXPECT_NEAR(normalizedToPlain(cutoff, 0.5), 20.0 * std::sqrt(1000.0), 1e-9);
  EXPECT_NEAR(normalizedToPlain(cutoff, 1.0), 20000.0, 1e-9);
  // ln(1000 / 20) / ln(1000) = 3.912 / 6.908, about 0.5663. The comparison is exact, so even a
  // reordered formula that moves the last bit fails here.
  EXPECT_EQ(plainToNormalized(cutoff, 1000.0), 0.5663233347786729);
  // Neither mapping limits its result.
  EXPECT_NEAR(normalizedToPlain(cutoff, 2.0), 20e6, 1e-3);
  EXPECT_LT(plainToNormalized(cutoff, 10.0), 0.0);
}

TEST(ValueRules, CoefficientsMapLinearly) {
  // Both records run from -1 to 1, so plain = -1 + 2 * normalized.
  for (const parameterData* p : {&parameterInData[1], &parameterInData[2]}) {
    EXPECT_EQ(normalizedToPlain(*p, 0.0), -1.0);
    EXPECT_EQ(normalizedToPlain(*p, 0.5), 0.0);
    EXPECT_EQ(normalizedToPlain(*p, 1.0), 1.0);
    // 3.0 lies outside the range and still maps to (3 + 1) / 2 = 2, so the linear mapping does not
    // limit its result either.
    EXPECT_EQ(plainToNormalized(*p, 3.0), 2.0);
  }
}

TEST(ValueRules, ConformingLimitsToTheRange) {
  struct Case {
    const parameterData* record;
    double in, out;
  };
  // Values below, above, inside and exactly on the ends. An in-range value must come back
  // unchanged, and an infinity goes to the end on its side.
  const Case cases[] = {
      {&cutoff, 10.0, 20.0},
      {&cutoff, 30000.0, 20000.0},
      {&cutoff, 632.5, 632.5},
      {&cutoff, 20.0, 20.0},
      {&cutoff, 20000.0, 20000.0},
      {&inputCoefficient, 1.5, 1.0},
      {&inputCoefficient, -7, -1},
      {&inputCoefficient, 0.25, 0.25},
      {&cutoff, -std::numeric_limits<double>::infinity(), 20.0},
      {&cutoff, std::numeric_limits<double>::infinity(), 20000.0},
  };
  for (const Case& c : cases) EXPECT_EQ(conformPlain(*c.record, c.in), c.out) << c.in;
}

TEST(ValueRules, ConformingLeavesNaNForTheCallerToRefuse) {
  // NaN must come out as NaN and not as one of the ends, which a limit built on fmin and fmax
  // would return.
  EXPECT_TRUE(std::isnan(conformPlain(cutoff, std::nan(""))));
  EXPECT_TRUE(std::isnan(conformPlain(inputCoefficient, std::nan(""))));
}

TEST(ValueRules, ToggledComesBeforeIntegerAndBothComeBeforeTheLimit) {
  const parameterData toggled{.index = 0, .min = 0, .max = 1, .def = 0, .flags = 2, .logFactor = 0};
  const parameterData toggledAndInteger{.index = 0, .min = 0, .max = 1, .def = 0, .flags = 1 | 4, .logFactor = 0};
  const parameterData integer{.index = 0, .min = -10, .max = 3, .def = 0, .flags = 4, .logFactor = 0};
  struct Case {
    const parameterData* record;
    double in, out;
  };
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would give
  // 2 and -2. The limit still holds for integers: 3.6 rounds to 4 and ends at the maximum of 3.
  const Case cases[] = {
      {&toggled, 0.49, 0.0}, {&toggled, 0.5, 1.0},     {&toggled, 7.0, 1.0},  {&toggledAndInteger, 0.7, 1.0},
      {&integer, 2.5, 3.0},  {&integer, -2.5, -3.0},   {&integer, 2.49, 2.0}, {&integer, -0.4, 0.0},
      {&integer, 3.6, 3.0},  {&integer, -12.0, -10.0},
  };
  // The comparison is by value, so a -0.4 rounded to -0.0 still equals the 0.0 in the table.
  for (const Case& c : cases) EXPECT_EQ(conformPlain(*c.record, c.in), c.out) << c.in << " flags " << c.record->flags;
}

}  // namespace
