/*
 * Pins the scalar fast-math routines to exact bit patterns at chosen inputs and measures their
 * error over whole ranges. The tables catch a change in a single rounding, while the sweeps bound
 * how far each approximation strays from the true function. Floor is the exception, since it must
 * equal the library's result exactly. Some sweeps have a lower bound as well, so a routine that
 * became more accurate would fail too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "dsp/fast_math.h"
#include "float_bits.h"

namespace {

// The expected value is a bit pattern because the results are approximations: the reciprocal of 1
// is 0.9999879, not 1.
struct bits_case {
  float input;
  std::uint32_t expected;
};

float from_bits(std::uint32_t n) { return std::bit_cast<float>(n); }

constexpr float inf = std::numeric_limits<float>::infinity();

// ---- reciprocal ----

TEST(FastMath, RecipTable) {
  // Inputs 1, 2 and -4 differ only in sign and exponent, and so do their results: the fraction
  // bits are 0x7FFF35 in all three. Zeros give the infinity of their own sign.
  const bits_case cases[] = {
      {1.0f, 0x3F7FFF35u},     // 0.9999879
      {2.0f, 0x3EFFFF35u},     // 0.49999395
      {3.0f, 0x3EAAAA97u},     // 0.33333275
      {1000.0f, 0x3A83120Du},  // 0.0009999886
      {-4.0f, 0xBE7FFF35u},    // -0.24999698
      {0.0f, 0x7F800000u},     // +inf
      {-0.0f, 0xFF800000u},    // -inf
  };
  for (const auto& c : cases) EXPECT_EQ(bits_of(zk_recip(c.input)), bits32{c.expected}) << "recip(" << c.input << ")";
}

TEST(FastMath, RecipStaysWithinTwoNewtonStepsOfExact) {
  // Over a whole binade the relative error of seed + two steps is about 1.2e-5;
  // one step alone would be about 3.5e-3.
  double worst = 0.0;
  // Steps through each of the 2^23 floats from 1 up to 2. One binade is enough to show the error,
  // as a factor of two changes only the exponent.
  for (float x = 1.0f; x < 2.0f; x = std::nextafter(x, 2.0f))
    worst = std::fmax(worst, std::fabs(static_cast<double>(zk_recip(x)) * x - 1.0));
  EXPECT_LT(worst, 1.25e-5);
  // Fails if the result gets closer to exact, for instance through a third Newton step.
  EXPECT_GT(worst, 1.0e-5);
}

// ---- floor ----

TEST(FastMath, FloorTable) {
  // From 2^23 = 8388608 on, each float is an integer and must come back as it is. Just below, the
  // spacing is 0.5, so 8388607.5 is the last value with a fraction. Tiny negative inputs, even
  // subnormal ones, go down to -1.
  const struct {
    float input;
    float expected;
  } cases[] = {
      {-0.5f, -1.0f},
      {-1.0f, -1.0f},
      {-2.5f, -3.0f},
      {2.5f, 2.0f},
      {0.7f, 0.0f},
      {-0.0f, -0.0f},
      {0.0f, 0.0f},
      {1e10f, 1e10f},
      {-4194304.5f, -4194305.0f},
      {-1e-30f, -1.0f},
      {1.0f, 1.0f},
      {8388607.5f, 8388607.0f},
      {-8388607.5f, -8388608.0f},
      {8388608.0f, 8388608.0f},
      {from_bits(0x00000001u), 0.0f},  // smallest subnormal
      {from_bits(0x80000001u), -1.0f},
      {inf, inf},
      {-inf, -inf},
  };
  // Compared as bits because -0.0 == 0.0, and the floor of -0 must keep its sign.
  for (const auto& c : cases) EXPECT_EQ(bits_of(zk_floor(c.input)), bits_of(c.expected)) << "floor(" << c.input << ")";
}

TEST(FastMath, FloorKeepsNaN) { EXPECT_TRUE(std::isnan(zk_floor(std::numeric_limits<float>::quiet_NaN()))); }

TEST(FastMath, FloorIsExactAcrossAllBitPatterns) {
  // A stride through every pattern: both signs, every exponent, every fraction length.
  for (std::uint64_t n = 0; n <= 0xFFFFFFFFu; n += 1021u) {
    // The counter has 64 bits because a 32-bit one would wrap and never pass the end. The odd
    // stride keeps the low fraction bits changing.
    const float x = from_bits(static_cast<std::uint32_t>(n));
    if (!std::isfinite(x)) continue;
    ASSERT_EQ(bits_of(zk_floor(x)), bits_of(std::floor(x))) << "floor(" << x << ")";
  }
}

// ---- sine, cosine ----

TEST(FastMath, SinTurnsTable) {
  // The argument is in turns, so 0.25 is the peak and 1.25 repeats it. Half a turn gives -0, a
  // detail the bit comparison holds fixed.
  const bits_case cases[] = {
      {0.0f, 0x00000000u},    {0.25f, 0x3F800000u}, {0.5f, 0x80000000u},   {0.75f, 0xBF800000u},
      {-0.25f, 0xBF800000u},  {1.25f, 0x3F800000u}, {0.125f, 0x3F3243F7u},  // 0.69634956 for 0.70710678
      {0.0625f, 0x3EC118ECu},                                               // 0.37714326
  };
  for (const auto& c : cases)
    EXPECT_EQ(bits_of(zk_sin_turns(c.input)), bits32{c.expected}) << "sin_turns(" << c.input << ")";
}

TEST(FastMath, CosTurnsTable) {
  // A quarter turn gives -0, the same pattern as the sine half a turn in.
  const bits_case cases[] = {
      {0.0f, 0x3F800000u},
      {0.25f, 0x80000000u},
      {from_bits(0x3E7F7CEDu), 0x3B4DDC70u},  // 0.24949999 gives 0.0031411909
  };
  for (const auto& c : cases)
    EXPECT_EQ(bits_of(zk_cos_turns(c.input)), bits32{c.expected}) << "cos_turns(" << c.input << ")";
}

TEST(FastMath, SinAndCosFollowTheCubicOverSeveralTurns) {
  // The cubic's largest error, mid quarter wave, is about 0.011 in every quadrant.
  double worst_sin = 0.0, worst_cos = 0.0;
  for (int i = -40000; i <= 40000; ++i) {
    const float x = static_cast<float>(i) / 20000.0f;
    // Computed from the already rounded x, so the rounding of i / 20000 does not count as an error
    // of the routine. The sweep covers -2 to 2 turns.
    const double phase = 2.0 * 3.14159265358979323846 * x;
    worst_sin = std::fmax(worst_sin, std::fabs(zk_sin_turns(x) - std::sin(phase)));
    worst_cos = std::fmax(worst_cos, std::fabs(zk_cos_turns(x) - std::cos(phase)));
  }
  EXPECT_LT(worst_sin, 0.0110);
  EXPECT_LT(worst_cos, 0.0110);
  EXPECT_GT(worst_sin, 0.0105);
}

// ---- tangent ----

TEST(FastMath, TanTable) {
  // The last input is just under a quarter turn, 0.2495 turns. The cosine there is 0.0031411909
  // and the sine nearly 1, so the quotient is about 318.35.
  const bits_case cases[] = {
      {0.0f, 0x00000000u},
      {0.1f, 0x3DCC8EBEu},                    // 0.099881634
      {0.5f, 0x3F0AFC74u},                    // 0.5429146
      {1.0f, 0x3FC8561Cu},                    // 1.5651278
      {from_bits(0x3FC8A8E9u), 0x439F2CA1u},  // 1.5676547 gives 318.34866
  };
  for (const auto& c : cases) EXPECT_EQ(bits_of(zk_tan(c.input)), bits32{c.expected}) << "tan(" << c.input << ")";
}

TEST(FastMath, TanRelativeErrorOverTheFilterRange) {
  // Arguments the lowpass can produce (20 Hz at 192 kHz is 3.3e-4 rad) up to its limit.
  double worst = 0.0;
  // Steps by a constant ratio, about 97,000 points, so small arguments are sampled as densely as
  // large ones on a logarithmic scale. The error is relative because the tangent runs from 1e-4 to
  // over 300.
  for (float x = 1e-4f; x <= 1.5676547f; x *= 1.0001f)
    worst = std::fmax(worst, std::fabs(zk_tan(x) / std::tan(static_cast<double>(x)) - 1.0));
  EXPECT_LT(worst, 0.008);
}

}  // namespace
