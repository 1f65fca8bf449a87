// Streams as hosts hand them for the processor state: seeks, tell and reads
// that answer as the fuzzer says (failing calls, short reads, a tell that
// lies, a read that answers false with a full count), what a reader of the
// whole content must get from such a stream, and the state blob itself.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "contract/quorvel_contract.h"
#include "host/memory_stream.h"

// The blob's little-endian float32 values, by data index.
using BlobValues = quorvel::StateValues;
inline constexpr std::size_t blobSize = quorvel::stateBlobSize;

// The fault knobs of a stream; zero bytes make an honest one.
vst3host::MemoryStream streamFrom(FuzzedDataProvider& in);

// What a reader must hand its caller: the stream's first bytes up to the
// length tell reports, or nothing when a call fails or a read comes up short.
std::optional<std::vector<std::uint8_t>> readableContent(const vst3host::MemoryStream& s);

// The first blob's worth of bytes' values limited to their ranges, in double; nothing for
// a NaN.
std::optional<std::array<double, quorvel::parameterCount>> restoredValues(const std::vector<std::uint8_t>& bytes);

BlobValues blobValues(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> blobOf(const BlobValues& values);

// A saved state as every reader accepts it: one blob, each value inside its
// range (cutoff 20..20000, the coefficients -1..1).
bool validSavedState(const std::vector<std::uint8_t>& bytes);
