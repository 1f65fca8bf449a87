// The three value rules shared by the processor and the controller, in double
// precision: normalized to plain, plain to normalized, and conforming.
#pragma once

#include <cmath>
#include <cstdint>

#include "data/parameters.h"

// plain = min * exp(n * logFactor) when logarithmic, else min + n * (max - min).
inline double normalizedToPlain(const parameterData& p, double normalized) {
  if (p.flags & parameterFlagLogarithmic) return p.min * std::exp(normalized * p.logFactor);
  return p.min + normalized * (p.max - p.min);
}

// The inverse mapping; the result is not limited to [0, 1].
inline double plainToNormalized(const parameterData& p, double plain) {
  if (p.flags & parameterFlagLogarithmic) return std::log(plain / p.min) / p.logFactor;
  return (plain - p.min) / (p.max - p.min);
}

// Toggled, else integer (halves away from zero), then the limit to [min, max].
// The limit is two ordered comparisons, so a NaN passes through unchanged:
// callers that must refuse NaN test for it themselves.
inline double conformPlain(const parameterData& p, double plain) {
  if (p.flags & parameterFlagToggledMask) {
    plain = plain >= 0.5 ? 1.0 : 0.0;
  } else if (p.flags & parameterFlagInteger) {
    plain = static_cast<double>(static_cast<std::int32_t>(plain >= 0 ? plain + 0.5 : plain - 0.5));
  }
  if (plain < p.min) return p.min;
  if (plain > p.max) return p.max;
  return plain;
}
