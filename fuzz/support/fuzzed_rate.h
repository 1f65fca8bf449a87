// Sample rates as hosts may set them: the ordinary ones, any in 1 Hz..768 kHz,
// and any double at all (NaN, infinities, negative values, -0, huge and
// subnormal ones), with the rule setupProcessing answers by.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

inline double fuzzedRate(FuzzedDataProvider& in) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double rates[] = {1,
                              8000,
                              44100,
                              48000,
                              192000,
                              768000,
                              0,
                              -0.0,
                              -48000,
                              inf,
                              -inf,
                              std::numeric_limits<double>::quiet_NaN(),
                              -std::numeric_limits<double>::quiet_NaN(),
                              1e300,
                              -1e300,
                              std::numeric_limits<float>::max(),
                              3.4028235e38,  // narrows to the float maximum
                              3.4028236e38,  // narrows to infinity
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<float>::denorm_min(),
                              1e-300};
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: return in.PickValueInArray(rates);
    case 1: return in.ConsumeFloatingPointInRange<double>(1, 768000);
    default: return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
  }
}

// Refused (kInvalidArgument, the rate before kept) exactly when the rate the
// filter would use, narrowed to float under the modes in force, is no finite,
// non-negative number; +0 and every finite positive rate are accepted.
inline bool rateRefused(double rate) {
  const float narrowed = static_cast<float>(rate);
  return std::isnan(narrowed) || std::isinf(narrowed) || std::signbit(narrowed);
}
