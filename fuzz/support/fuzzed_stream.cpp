/*
 * Draws the answers a stream will give and predicts what reading a component state from it must
 * yield. streamFrom leaves the content to its caller; readableContent works out which bytes a
 * reader gets, and restoredValues turns those into limited values. Callers must check the size
 * between these two, since blobValues copies a whole blob without looking.
 */
#include "fuzzed_stream.h"

#include <cmath>
#include <cstring>

#include "data/value_rules.h"

using namespace vst3host;

namespace {

// Small enough that adding it, or its negative, to a stream's size stays within 64 bits.
constexpr std::int64_t hugeLie = std::int64_t{1} << 62;

}  // namespace

MemoryStream streamFrom(FuzzedDataProvider& in) {
  MemoryStream s;
  s.failSeek = in.ConsumeIntegralInRange(0, 7) == 7;
  s.failTell = in.ConsumeIntegralInRange(0, 7) == 7;
  s.failSeekSet = in.ConsumeIntegralInRange(0, 7) == 7;
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: s.tellLie = 0; break;
    case 1: s.tellLie = in.ConsumeIntegralInRange<std::int64_t>(-16, 16); break;
    case 2: s.tellLie = hugeLie; break;
    default: s.tellLie = -hugeLie; break;
  }
  s.readLimit = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(0, 16) : -1;
  s.readAnswersFalse = in.ConsumeBool();
  return s;
}

std::optional<std::vector<std::uint8_t>> readableContent(const MemoryStream& s) {
  if (s.failSeek || s.failTell || s.failSeekSet) return std::nullopt;
  const std::int64_t size = static_cast<std::int64_t>(s.bytes.size());
  // 12 bytes and a lie of -4 give 8 readable bytes; a lie of 4 asks for 16 and fails.
  const std::int64_t length = size + s.tellLie;
  if (length <= 0) return std::vector<std::uint8_t>{};
  if (length > size) return std::nullopt;                             // no read can deliver what is not there
  if (s.readLimit >= 0 && s.readLimit < length) return std::nullopt;  // one read of the whole length
  return std::vector<std::uint8_t>(s.bytes.begin(), s.bytes.begin() + length);
}

BlobValues blobValues(const std::vector<std::uint8_t>& bytes) {
  BlobValues values;
  std::memcpy(values.data(), bytes.data(), sizeof(values));
  return values;
}

std::vector<std::uint8_t> blobOf(const BlobValues& values) {
  std::vector<std::uint8_t> bytes(blobSize);
  std::memcpy(bytes.data(), values.data(), blobSize);
  return bytes;
}

std::optional<std::array<double, quorvel::parameterCount>> restoredValues(const std::vector<std::uint8_t>& bytes) {
  const BlobValues blob = blobValues(bytes);
  std::array<double, quorvel::parameterCount> restored{};
  for (int j = 0; j < quorvel::parameterCount; ++j) {
    // Tested first because a NaN fails both comparisons below and would come through unlimited;
    // one NaN refuses the whole blob.
    if (std::isnan(blob[j])) return std::nullopt;
    const parameterData& p = parameterInData[j];
    const double v = blob[j];
    restored[j] = v < p.min ? p.min : v > p.max ? p.max : v;
  }
  return restored;
}

bool validSavedState(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() != blobSize) return false;
  const BlobValues blob = blobValues(bytes);
  // Negated so that a NaN, for which both comparisons are false, fails too.
  for (int j = 0; j < quorvel::parameterCount; ++j)
    if (!(blob[j] >= parameterInData[j].min && blob[j] <= parameterInData[j].max)) return false;
  return true;
}
