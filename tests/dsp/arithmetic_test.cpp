// The signal path is bit-exact only if every float operation is rounded to binary32 on
// its own. These cases give different answers under contraction into a fused
// multiply-add or under wider (x87) intermediates.
#include <gtest/gtest.h>

#include "dsp/fast_math.h"
#include "dsp/smoother.h"
#include "float_bits.h"

namespace {

// volatile keeps the operands out of the compiler's constant folding.
volatile float a_one_plus = 1.0f + 0x1p-12f;
volatile float minus_sum = -(1.0f + 0x1p-11f);
volatile float huge = 1e30f;

TEST(Arithmetic, ProductIsRoundedBeforeTheSum) {
  // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24 rounds to 1 + 2^-11; fused, the 2^-24 survives.
  const float a = a_one_plus;
  const float c = minus_sum;
  EXPECT_EQ(bits_of((a * a) + c), bits_of(0.0f));
}

TEST(Arithmetic, SmootherStepIsNotFused) {
  // ((y - x) * coeff) + x with y - x = 1 + 2^-12 exactly and coeff = 1 + 2^-12.
  zk_smoother s{};
  s.coeff = a_one_plus;
  const float x = minus_sum;
  const float y = a_one_plus + x;  // exact: both are multiples of 2^-23 near 1
  ASSERT_EQ(bits_of(y - x), bits_of(a_one_plus));
  EXPECT_EQ(bits_of(zk_smoother_step(s, y, x)), bits_of(0.0f));
}

TEST(Arithmetic, IntermediatesDoNotCarryExtraRange) {
  // 1e30 * 1e30 overflows binary32; an extended intermediate would bring 1e30 back.
  const float h = huge;
  const float p = h * h;
  EXPECT_EQ(bits_of(p / h), bits_of(std::bit_cast<float>(0x7F800000u)));
}

}  // namespace
