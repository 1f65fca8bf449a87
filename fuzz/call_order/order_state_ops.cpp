// The processor state: setState and getState through streams that fail or
// read short, in any state of the object, beside the worker's blocks or
// saves; saved states handed on; and an ordinary host's session beside it all.
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "abi/result.h"
#include "contract/quorvel_contract.h"
#include "data/value_rules.h"
#include "fuzz_bundle.h"
#include "fuzz_check.h"
#include "guarded_mono_block.h"
#include "host/instance.h"
#include "host/signal.h"
#include "host_modes.h"
#include "order_ops.h"
#include "order_program.h"

using namespace vst3host;
using namespace quorvel;

namespace {

float fuzzedValue(FuzzedDataProvider& in, int j) {
  const parameterData& d = parameterInData[j];
  const float specials[] = {static_cast<float>(d.min),
                            static_cast<float>(d.max),
                            static_cast<float>(d.def),
                            static_cast<float>(d.min) - 1,
                            static_cast<float>(d.max) * 2,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            -0.0f,
                            std::numeric_limits<float>::denorm_min()};
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: return in.PickValueInArray(specials);
    case 1: return in.ConsumeFloatingPointInRange<float>(static_cast<float>(d.min), static_cast<float>(d.max));
    default: return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
  }
}

// A blob of any values, the last state saved, any bytes, or a blob with more after it.
std::vector<std::uint8_t> fuzzedContent(Program& p) {
  const int choice = p.in.ConsumeIntegralInRange(0, 3);
  if (choice == 1 && p.lastSaved) return *p.lastSaved;
  if (choice == 2) {
    std::vector<std::uint8_t> bytes(p.in.ConsumeIntegralInRange(0, 16));
    for (std::uint8_t& b : bytes) b = p.in.ConsumeIntegral<std::uint8_t>();
    return bytes;
  }
  BlobValues values;
  for (int j = 0; j < quorvel::parameterCount; ++j) values[j] = fuzzedValue(p.in, j);
  std::vector<std::uint8_t> bytes = blobOf(values);
  if (choice == 3) bytes.resize(blobSize + p.in.ConsumeIntegralInRange(1, 4), 0);
  return bytes;
}

BlobValues narrowed(const std::array<double, quorvel::parameterCount>& values) {
  BlobValues v;
  for (int j = 0; j < quorvel::parameterCount; ++j) v[j] = static_cast<float>(values[j]);
  return v;
}

// The whole state of a processor, checked: one write, a valid blob, the one
// the model expects when it knows it.
std::vector<std::uint8_t> savedWhole(Program& p, int slot) {
  ProcessorSlot& s = p.processors[slot];
  Guarded<MemoryStream> out;
  FUZZ_CHECK(MODULE_CALL(s.processor(), getState, out->stream()) == Steinberg_kResultOk);
  FUZZ_CHECK(out.guardsIntact() && out->writeCalls == 1);
  FUZZ_CHECK(validSavedState(out->bytes));
  if (s.expectedSave) FUZZ_CHECK(out->bytes == blobOf(*s.expectedSave));
  p.lastSaved = out->bytes;
  return out->bytes;
}

// What a processor saves after a setState it took, unless the worker's
// blocks change the values meanwhile.
void restoredInto(Program& p, int slot, const BlobValues& values) {
  if (p.background.changesValues(slot))
    p.processors[slot].expectedSave.reset();
  else
    p.processors[slot].expectedSave = values;
}

// The controller's normalized values, bit for bit, from the plain values it holds.
void checkControllerValues(Steinberg_Vst_IEditController* ec,
                           const std::array<double, quorvel::parameterCount>& values) {
  for (int j = 0; j < quorvel::parameterCount; ++j) {
    const double normalized = MODULE_CALL(ec, getParamNormalized, parameterIds[j]);
    const double want = plainToNormalized(parameterInData[j], values[j]);
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(normalized) == std::bit_cast<std::uint64_t>(want));
  }
}

}  // namespace

void setState(Program& p) {
  const int slot = p.processorSlot();
  p.begin(ObjectKind::processor, slot, Touch::state);
  MemoryStream plan = streamFrom(p.in);
  plan.bytes = fuzzedContent(p);
  const bool nullStream = p.in.ConsumeIntegralInRange(0, 15) == 0;
  Guarded<MemoryStream> stream(plan);
  const Steinberg_tresult answer =
      MODULE_CALL(p.processors[slot].processor(), setState, nullStream ? nullptr : stream->stream());
  FUZZ_CHECK(stream.guardsIntact());
  const auto content = nullStream ? std::nullopt : readableContent(plan);
  const auto restored = content && content->size() == blobSize ? restoredValues(*content) : std::nullopt;
  FUZZ_CHECK(answer == (restored ? Steinberg_kResultOk : Steinberg_kResultFalse));
  if (restored) restoredInto(p, slot, narrowed(*restored));
}

void getState(Program& p) {
  const int slot = p.processorSlot();
  p.begin(ObjectKind::processor, slot, Touch::state);
  ProcessorSlot& s = p.processors[slot];
  if (p.in.ConsumeIntegralInRange(0, 15) == 0) {
    FUZZ_CHECK(MODULE_CALL(s.processor(), getState, nullptr) == Steinberg_kResultFalse);
    return;
  }
  const std::int64_t capacity = p.in.ConsumeBool() ? -1 : p.in.ConsumeIntegralInRange<std::int64_t>(0, 16);
  if (capacity < 0) {
    savedWhole(p, slot);
    return;
  }
  // A stream that takes only part of the blob.
  Guarded<MemoryStream> out;
  out->writeCapacity = capacity;
  const Steinberg_tresult answer = MODULE_CALL(s.processor(), getState, out->stream());
  FUZZ_CHECK(out.guardsIntact() && out->writeCalls == 1);
  FUZZ_CHECK(answer == (capacity >= std::int64_t{blobSize} ? Steinberg_kResultOk : Steinberg_kResultFalse));
  const std::size_t kept = capacity < std::int64_t{blobSize} ? static_cast<std::size_t>(capacity) : blobSize;
  FUZZ_CHECK(out->bytes.size() == kept);
  if (s.expectedSave) {
    const std::vector<std::uint8_t> whole = blobOf(*s.expectedSave);
    FUZZ_CHECK(std::equal(out->bytes.begin(), out->bytes.end(), whole.begin()));
  }
  if (answer == Steinberg_kResultOk) {
    FUZZ_CHECK(validSavedState(out->bytes));
    p.lastSaved = out->bytes;
  }
}

void handState(Program& p) {
  const int from = p.processorSlot();
  p.begin(ObjectKind::processor, from, Touch::state);
  const std::vector<std::uint8_t> blob = savedWhole(p, from);
  // Read back under the host's modes: with DAZ a subnormal value reads as 0.
  const std::array<double, quorvel::parameterCount> values = *restoredValues(blob);
  const int to = p.in.ConsumeIntegralInRange(0, 4);
  Guarded<MemoryStream> stream(blob);
  if (to < 3) {
    p.ensure(ObjectKind::processor, to);
    p.begin(ObjectKind::processor, to, Touch::state);
    FUZZ_CHECK(MODULE_CALL(p.processors[to].processor(), setState, stream->stream()) == Steinberg_kResultOk);
    FUZZ_CHECK(stream.guardsIntact());
    restoredInto(p, to, narrowed(values));
    return;
  }
  const int slot = p.ensure(ObjectKind::controller, to - 3);
  p.begin(ObjectKind::controller, slot, Touch::host);
  ControllerSlot& c = p.controllers[slot];
  FUZZ_CHECK(MODULE_CALL(c.edit(), setComponentState, stream->stream()) == Steinberg_kResultOk);
  FUZZ_CHECK(stream.guardsIntact());
  c.values = values;
  checkControllerValues(c.edit(), c.values);
}

// Instance drives it as hosts do, its calls not wrapped one by one: the
// modes are checked around the whole session.
void hostSession(Program& p) {
  p.begin();
  constexpr double rates[] = {44100, 48000, 96000, 8000, 1, 0};
  const double rate = p.in.PickValueInArray(rates);
  const std::size_t n = p.in.ConsumeIntegralInRange(0, 256);
  const std::uint32_t seed = p.in.ConsumeIntegral<std::uint32_t>();
  const FpuControl entry = hostControlBits();
  {
    Instance session(fuzzedBundle(), processorClass());
    FUZZ_CHECK(session.created());
    FUZZ_CHECK(session.start({rate, fuzzedMaxBlock}) == Steinberg_kResultOk);
    std::array<double, quorvel::parameterCount> values = defaultPlainValues();
    if (p.lastSaved) {
      FUZZ_CHECK(session.restore(*p.lastSaved) == Steinberg_kResultOk);
      // The processor keeps floats, narrowed under the host's modes (with
      // FTZ a subnormal value becomes 0), and hands the controller those.
      const BlobValues kept = narrowed(*restoredValues(*p.lastSaved));
      std::vector<std::uint8_t> again;
      FUZZ_CHECK(session.save(again) == Steinberg_kResultOk && again == blobOf(kept));
      for (int j = 0; j < quorvel::parameterCount; ++j) values[j] = kept[j];
    }
    GuardedMonoBlock block(noise(n, seed));
    FUZZ_CHECK(session.audioProcessor->lpVtbl->process(session.audioProcessor, block.data.get()) ==
               Steinberg_kResultOk);
    FUZZ_CHECK(block.guardsIntact());
    for (float x : block.output) FUZZ_CHECK(std::isfinite(x));
    FUZZ_CHECK(session.connectController() == Steinberg_kResultOk);
    checkControllerValues(session.controller, values);
    FUZZ_CHECK(session.close());
  }
  FUZZ_CHECK(hostControlBits() == entry);
}
