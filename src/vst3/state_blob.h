// The processor state blob, the one format both objects read: each plain value
// as a little-endian float32, in parameterInData order, with nothing before or
// after. A reader knows it by its size alone.
#pragma once

#include <cstdint>

#include "data/parameters.h"

inline constexpr auto stateBlobSize = static_cast<std::int32_t>(quorvel::stateBlobSize);

// What a reader accepts: the processor exactly one blob, the controller also
// longer content, of which it uses the start.
enum class stateBlobLength { exact, atLeast };

void stateBlobEncode(const float values[parameterCount], std::uint8_t blob[stateBlobSize]);

// true with the values by data index, each conformed by its parameterInData
// record (so infinities end at the limits), when the length fits the rule and
// no value is a NaN; false, values untouched, otherwise.
bool stateBlobDecode(const std::uint8_t* content, std::int64_t length, stateBlobLength rule,
                     double values[parameterCount]);
