/*
 * Serves a byte vector as an IBStream through a table of plain functions, each of which that needs
 * the script finds it by turning the interface pointer back into its ScriptedStream. read, seek
 * and tell share position, which tell leaves alone. Calls are counted on entry, so a scripted
 * failure counts too.
 */
#include "scripted_stream.h"

#include <algorithm>
#include <cstring>

#include "vst3/abi/constants.h"
#include "vst3/abi/result.h"
#include "vst3/abi/uid.h"

namespace {

ScriptedStream* self(void* thisInterface) {
  return static_cast<ScriptedStream*>(static_cast<Steinberg_IBStream*>(thisInterface));
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE queryInterface(void* thisInterface, const Steinberg_TUID iid, void** obj) {
  if (std::memcmp(iid, Steinberg_IBStream_iid.bytes, 16) == 0 || std::memcmp(iid, Steinberg_FUnknown_iid.bytes, 16) == 0) {
    *obj = thisInterface;
    return Steinberg_kResultOk;
  }
  *obj = nullptr;
  return Steinberg_kNoInterface;
}
// Lives on the fuzzer's stack: counting would mean nothing.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE addRef(void*) { return 1; }
Steinberg_uint32 SMTG_STDMETHODCALLTYPE release(void*) { return 1; }

Steinberg_tresult SMTG_STDMETHODCALLTYPE read(void* thisInterface, void* buffer, Steinberg_int32 numBytes,
                                              Steinberg_int32* numBytesRead) {
  ScriptedStream* s = self(thisInterface);
  ++s->calls;
  const std::size_t call = s->readCalls++;
  const ScriptedRead answer = call < s->reads.size() ? s->reads[call] : ScriptedRead{};
  const std::int64_t available = std::max<std::int64_t>(0, static_cast<std::int64_t>(s->content.size()) - s->position);
  std::int64_t n = std::min<std::int64_t>(std::max(numBytes, 0), available);
  // With 12 bytes of content, position 4, 12 bytes asked and shortBy 3, 8 are available, 5 are
  // copied and position becomes 9. A negative numBytes or shortBy counts as 0.
  n = std::max<std::int64_t>(0, n - std::max(answer.shortBy, 0));
  if (n > 0) std::memcpy(buffer, s->content.data() + s->position, static_cast<std::size_t>(n));
  s->position += n;
  if (numBytesRead != nullptr) *numBytesRead = static_cast<Steinberg_int32>(n);
  return answer.answersFalse ? Steinberg_kResultFalse : Steinberg_kResultOk;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE write(void* thisInterface, void*, Steinberg_int32, Steinberg_int32* numBytesWritten) {
  ++self(thisInterface)->calls;
  if (numBytesWritten != nullptr) *numBytesWritten = 0;
  return Steinberg_kResultFalse;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE seek(void* thisInterface, Steinberg_int64 pos, Steinberg_int32 mode,
                                              Steinberg_int64* result) {
  ScriptedStream* s = self(thisInterface);
  ++s->calls;
  const std::int64_t size = static_cast<std::int64_t>(s->content.size());
  // Seeks from the start and from the current position share failSeekSet. A failing seek leaves
  // position and result as they were.
  if (mode == Steinberg_IBStream_kIBSeekEnd ? s->failSeekEnd : s->failSeekSet) return Steinberg_kInternalError;
  const std::int64_t base = mode == Steinberg_IBStream_kIBSeekSet ? 0 : mode == Steinberg_IBStream_kIBSeekCur ? s->position : size;
  // Testing pos against size first keeps base + pos from overflowing at extreme offsets. The sum
  // may still pass the end: 12 from the end of 12 bytes gives 24, and read then finds 0 available.
  if (pos < -size || pos > size || base + pos < 0) return Steinberg_kInvalidArgument;
  s->position = base + pos;
  if (result != nullptr) *result = s->position;
  return Steinberg_kResultOk;
}

// The lie goes only into the reported number; read and seek carry on from the true position.
Steinberg_tresult SMTG_STDMETHODCALLTYPE tell(void* thisInterface, Steinberg_int64* pos) {
  ScriptedStream* s = self(thisInterface);
  ++s->calls;
  if (s->failTell) return Steinberg_kInternalError;
  *pos = s->position + s->tellLie;
  return Steinberg_kResultOk;
}

const Steinberg_IBStreamVtbl scriptedStreamVtbl = {
    .queryInterface = queryInterface,
    .addRef = addRef,
    .release = release,
    .read = read,
    .write = write,
    .seek = seek,
    .tell = tell,
};

}  // namespace

ScriptedStream::ScriptedStream() : Steinberg_IBStream{&scriptedStreamVtbl} {}
