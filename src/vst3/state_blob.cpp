#include "state_blob.h"

#include <bit>
#include <cmath>

#include "data/value_rules.h"

namespace {

// Blob position i holds data index i. Read through the effect's index and
// parameterInfoToDataIndex instead, a position names the same record for
// these tables, so either reading gives the same values.
constexpr bool positionsAreDataIndexes() {
  for (int i = 0; i < parameterCount; ++i)
    if (parameterInfoToDataIndex[parameterInData[i].index] != static_cast<std::uint64_t>(i)) return false;
  return true;
}
static_assert(positionsAreDataIndexes());

constexpr int bytesPerValue = stateBlobSize / parameterCount;
static_assert(bytesPerValue == sizeof(float));

}  // namespace

void stateBlobEncode(const float values[parameterCount], std::uint8_t blob[stateBlobSize]) {
  for (int i = 0; i < parameterCount; ++i) {
    const auto bits = std::bit_cast<std::uint32_t>(values[i]);
    for (int b = 0; b < bytesPerValue; ++b) blob[bytesPerValue * i + b] = static_cast<std::uint8_t>(bits >> (8 * b));
  }
}

bool stateBlobDecode(const std::uint8_t* content, std::int64_t length, stateBlobLength rule,
                     double values[parameterCount]) {
  const bool fits = rule == stateBlobLength::exact ? length == stateBlobSize : length >= stateBlobSize;
  if (!fits) return false;
  float blob[parameterCount];
  for (int i = 0; i < parameterCount; ++i) {
    std::uint32_t bits = 0;
    for (int b = 0; b < bytesPerValue; ++b)
      bits |= static_cast<std::uint32_t>(content[bytesPerValue * i + b]) << (8 * b);
    blob[i] = std::bit_cast<float>(bits);
    if (std::isnan(blob[i])) return false;  // conforming would let it through
  }
  for (int j = 0; j < parameterCount; ++j) values[j] = conformPlain(parameterInData[j], static_cast<double>(blob[j]));
  return true;
}
