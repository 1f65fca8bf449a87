// Float samples to 16- or 24-bit integers with TPDF dither: two uniform
// values of one LSB each, subtracted, added before rounding, from a fixed
// seed so that the same input always gives the same file.
#pragma once

#include <cstdint>
#include <vector>

// Each sample scaled to full scale at `bits`, dithered, rounded and clipped
// to the integer range (a NaN becomes 0), then left-aligned in 32 bits as
// libsndfile's integer writes take it. One stream of dither per seed.
std::vector<std::int32_t> ditheredTo(const std::vector<float>& samples, int bits, std::uint32_t seed);
