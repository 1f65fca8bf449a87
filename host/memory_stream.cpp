/*
 * Offers a byte vector to plug-ins as an IBStream. Reads, writes and seeks share one position, and
 * bytes stays open to the owner, who takes the written content from there. The stream also counts
 * the calls it gets and can be set to fail, to cut transfers short or to report a false position,
 * which lets a test see how a plug-in copes.
 */
#include "host/memory_stream.h"

#include <algorithm>
#include <cstring>

#include "abi/result.h"
#include "host/unknown.h"

namespace vst3host {

namespace {

// Lives with its owner, the test or the tool: not counted.
using streamUnknown = hostUnknown<MemoryStream, Steinberg_IBStream, Steinberg_IBStream_iid, Steinberg_FUnknown_iid>;
MemoryStream* self(void* thisInterface) { return streamUnknown::self(thisInterface); }

Steinberg_tresult SMTG_STDMETHODCALLTYPE read(void* thisInterface, void* buffer, Steinberg_int32 numBytes,
                                              Steinberg_int32* numBytesRead) {
  MemoryStream* s = self(thisInterface);
  ++s->readCalls;
  // A seek may have gone beyond the end, in which case nothing is available.
  const std::int64_t available = std::max<std::int64_t>(0, static_cast<std::int64_t>(s->bytes.size()) - s->position);
  // A negative request counts as 0. With 10 bytes and position 8, a request for 5 yields 2, and
  // only the count tells the reader, as the answer is still kResultOk.
  std::int64_t n = std::min<std::int64_t>(std::max(numBytes, 0), available);
  // A negative readLimit means no limit; 0 makes all reads come back empty.
  if (s->readLimit >= 0) n = std::min<std::int64_t>(n, s->readLimit);
  if (n > 0) std::memcpy(buffer, s->bytes.data() + s->position, static_cast<std::size_t>(n));
  s->position += n;
  if (numBytesRead != nullptr) *numBytesRead = static_cast<Steinberg_int32>(n);
  // With readAnswersFalse set, the data has been delivered and the position moved all the same.
  return s->readAnswersFalse ? Steinberg_kResultFalse : Steinberg_kResultOk;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE write(void* thisInterface, void* buffer, Steinberg_int32 numBytes,
                                               Steinberg_int32* numBytesWritten) {
  MemoryStream* s = self(thisInterface);
  ++s->writeCalls;
  std::int64_t n = std::max(numBytes, 0);
  // writeCapacity bounds the stream's length, not a single write: at capacity 10 and position 8, a
  // write of 5 stores 2. A negative value means no bound.
  if (s->writeCapacity >= 0) n = std::min<std::int64_t>(n, std::max<std::int64_t>(0, s->writeCapacity - s->position));
  // Only grows, so overwriting in the middle keeps what follows. A gap left by a seek past the end
  // fills with zeros.
  if (s->bytes.size() < static_cast<std::size_t>(s->position + n))
    s->bytes.resize(static_cast<std::size_t>(s->position + n));
  if (n > 0) std::memcpy(s->bytes.data() + s->position, buffer, static_cast<std::size_t>(n));
  s->position += n;
  if (numBytesWritten != nullptr) *numBytesWritten = static_cast<Steinberg_int32>(n);
  return Steinberg_kResultOk;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE seek(void* thisInterface, Steinberg_int64 pos, Steinberg_int32 mode,
                                              Steinberg_int64* result) {
  MemoryStream* s = self(thisInterface);
  ++s->seekCalls;
  // failSeekSet refuses absolute seeks only, while failSeek refuses all of them.
  if (s->failSeek || (s->failSeekSet && mode == 0)) return Steinberg_kInternalError;
  // Mode 0 counts from the start, 1 from the current position, and other values from the end.
  const std::int64_t base = mode == 0 ? 0 : mode == 1 ? s->position : static_cast<std::int64_t>(s->bytes.size());
  // A target before the start leaves the position as it was; one beyond the end is allowed.
  if (base + pos < 0) return Steinberg_kInvalidArgument;
  s->position = base + pos;
  if (result != nullptr) *result = s->position;
  return Steinberg_kResultOk;
}

// tellLie shifts only the reported position: at 8 with a lie of 3 the caller hears 11, but the
// next read starts at 8.
Steinberg_tresult SMTG_STDMETHODCALLTYPE tell(void* thisInterface, Steinberg_int64* pos) {
  MemoryStream* s = self(thisInterface);
  ++s->tellCalls;
  if (s->failTell) return Steinberg_kInternalError;
  *pos = s->position + s->tellLie;
  return Steinberg_kResultOk;
}

const Steinberg_IBStreamVtbl memoryStreamVtbl = {
    .queryInterface = streamUnknown::queryInterface,
    .addRef = streamUnknown::addRef,
    .release = streamUnknown::release,
    .read = read,
    .write = write,
    .seek = seek,
    .tell = tell,
};

}  // namespace

MemoryStream::MemoryStream() : Steinberg_IBStream{&memoryStreamVtbl} {}

MemoryStream::MemoryStream(std::vector<std::uint8_t> content)
    : Steinberg_IBStream{&memoryStreamVtbl}, bytes(std::move(content)) {}

}  // namespace vst3host
