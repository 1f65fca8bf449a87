#include "state_read.h"

#include <cstdint>
#include <cstdlib>

#include "abi/constants.h"

namespace {

// The content into a heap buffer (null for an empty stream) and its size; false,
// with nothing left allocated, on any stream or memory failure.
bool readContent(Steinberg_IBStream* stream, std::uint8_t** data, std::int64_t* length) {
  if (stream->lpVtbl->seek(stream, 0, Steinberg_IBStream_kIBSeekEnd, nullptr) != 0) return false;
  if (stream->lpVtbl->tell(stream, length) != 0) return false;
  if (stream->lpVtbl->seek(stream, 0, Steinberg_IBStream_kIBSeekSet, nullptr) != 0) return false;
  if (*length <= 0) {
    *data = nullptr;
    return true;
  }
  auto* buffer = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(*length)));
  if (buffer == nullptr) return false;
  // A read takes at most a 32-bit signed count.
  constexpr std::int64_t largestRead = 2147483647;
  for (std::int64_t offset = 0; offset < *length;) {
    const std::int64_t remaining = *length - offset;
    const auto chunk = static_cast<Steinberg_int32>(remaining < largestRead ? remaining : largestRead);
    Steinberg_int32 numBytesRead = 0;
    stream->lpVtbl->read(stream, buffer + offset, chunk, &numBytesRead);
    if (numBytesRead != chunk) {
      std::free(buffer);
      return false;
    }
    offset += numBytesRead;
  }
  *data = buffer;
  return true;
}

}  // namespace

bool stateRead(Steinberg_IBStream* stream, stateBlobLength rule, double values[parameterCount]) {
  if (stream == nullptr) return false;
  std::uint8_t* content = nullptr;
  std::int64_t length = 0;
  if (!readContent(stream, &content, &length)) return false;
  const bool valid = stateBlobDecode(content, length, rule, values);
  std::free(content);
  return valid;
}
