#include "state_read.h"

#include <cstdlib>

#include "abi/constants.h"

int stateRead(Steinberg_IBStream* stream, void** data, std::int64_t* length) {
  if (stream->lpVtbl->seek(stream, 0, Steinberg_IBStream_kIBSeekEnd, nullptr) != 0) return -1;
  if (stream->lpVtbl->tell(stream, length) != 0) return -1;
  if (stream->lpVtbl->seek(stream, 0, Steinberg_IBStream_kIBSeekSet, nullptr) != 0) return -1;
  if (*length <= 0) {
    *data = nullptr;
    return 0;
  }
  auto* buffer = static_cast<char*>(std::malloc(static_cast<std::size_t>(*length)));
  if (buffer == nullptr) return -1;
  *data = buffer;
  // A read takes at most a 32-bit signed count.
  constexpr std::int64_t largestRead = 2147483647;
  for (std::int64_t offset = 0; offset < *length;) {
    const std::int64_t remaining = *length - offset;
    const auto chunk = static_cast<Steinberg_int32>(remaining < largestRead ? remaining : largestRead);
    Steinberg_int32 numBytesRead = 0;
    stream->lpVtbl->read(stream, buffer + offset, chunk, &numBytesRead);
    if (numBytesRead != chunk) {
      std::free(buffer);
      *data = nullptr;
      return -1;
    }
    offset += numBytesRead;
  }
  return 0;
}
