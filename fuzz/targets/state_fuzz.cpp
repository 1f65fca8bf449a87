// Component state from any stream: arbitrary content through a stream whose
// seeks, tell and reads answer as the fuzzer says (failing calls, short
// reads, a tell that lies, a read that answers false with a full count) into
// the processor's setState and the controller's setComponentState. The answer each gives is
// predicted from the stream's answers; what the processor then saves and the
// controller reports must be the restored values, limited to their ranges, or
// the values from before, bit for bit; and a block of finite input processed
// afterwards comes out finite.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "abi/result.h"
#include "contract/quorvel_contract.h"
#include "data/value_rules.h"
#include "fuzz_bundle.h"
#include "fuzz_check.h"
#include "fuzzed_stream.h"
#include "guarded.h"
#include "guarded_mono_block.h"
#include "host/instance.h"
#include "host/memory_stream.h"

using namespace vst3host;
using namespace quorvel;

namespace {

// The blob's size beside the streams' signed capacities.
constexpr std::int64_t signedBlobSize = quorvel::stateBlobSize;

// Through a stream of the given capacity, so the raw call: Instance::save
// writes to a stream without limits.
std::vector<std::uint8_t> saved(Instance& p, std::int64_t capacity = -1) {
  Guarded<MemoryStream> out;
  out->writeCapacity = capacity;
  const Steinberg_tresult answer = p.processor->lpVtbl->getState(p.processor, out->stream());
  FUZZ_CHECK(answer == (capacity < 0 || capacity >= signedBlobSize ? Steinberg_kResultOk : Steinberg_kResultFalse));
  FUZZ_CHECK(out->writeCalls == 1);
  FUZZ_CHECK(out.guardsIntact());
  return out->bytes;
}

void checkProcessor(const MemoryStream& plan, std::int64_t writeCapacity) {
  Instance p(fuzzedBundle(), processorClass());
  FUZZ_CHECK(p.created());
  FUZZ_CHECK(p.start({48000, fuzzedMaxBlock}) == Steinberg_kResultOk);
  std::vector<std::uint8_t> expected = saved(p);
  Guarded<MemoryStream> s(plan);
  const Steinberg_tresult answer = p.processor->lpVtbl->setState(p.processor, s->stream());
  FUZZ_CHECK(s.guardsIntact());
  const auto content = readableContent(plan);
  const auto restored = content && content->size() == quorvel::stateBlobSize ? restoredValues(*content) : std::nullopt;
  FUZZ_CHECK(answer == (restored ? Steinberg_kResultOk : Steinberg_kResultFalse));
  if (restored) {
    BlobValues narrowed;
    for (int j = 0; j < quorvel::parameterCount; ++j) narrowed[j] = static_cast<float>((*restored)[j]);
    std::memcpy(expected.data(), narrowed.data(), quorvel::stateBlobSize);
  }
  FUZZ_CHECK(saved(p) == expected);
  const std::vector<std::uint8_t> partial = saved(p, writeCapacity);
  if (writeCapacity >= signedBlobSize) FUZZ_CHECK(partial == expected);

  std::vector<float> ramp(64);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 32 - 1;
  GuardedMonoBlock block(ramp);
  FUZZ_CHECK(p.audioProcessor->lpVtbl->process(p.audioProcessor, block.data.get()) == Steinberg_kResultOk);
  for (float x : block.output) FUZZ_CHECK(std::isfinite(x));
  FUZZ_CHECK(block.guardsIntact());
  FUZZ_CHECK(p.close());
}

void checkController(const MemoryStream& plan) {
  Instance c(fuzzedBundle(), processorClass());
  FUZZ_CHECK(c.created());
  FUZZ_CHECK(c.initialize() == Steinberg_kResultOk);
  FUZZ_CHECK(c.connectController() == Steinberg_kResultOk);
  auto* ec = c.controller;
  // The values from before: the defaults of the processor's state, which
  // connecting handed the controller (exact in float).
  std::array<double, quorvel::parameterCount> expected;
  for (int j = 0; j < quorvel::parameterCount; ++j) expected[j] = quorvel::parameterRanges[j].defaultValue;
  Guarded<MemoryStream> s(plan);
  const Steinberg_tresult answer = ec->lpVtbl->setComponentState(ec, s->stream());
  FUZZ_CHECK(s.guardsIntact());
  const auto content = readableContent(plan);
  const auto restored = content && content->size() >= quorvel::stateBlobSize ? restoredValues(*content) : std::nullopt;
  FUZZ_CHECK(answer == (restored ? Steinberg_kResultOk : Steinberg_kResultFalse));
  if (restored) expected = *restored;
  for (int j = 0; j < quorvel::parameterCount; ++j) {
    const double normalized = ec->lpVtbl->getParamNormalized(ec, parameterIds[j]);
    const double want = plainToNormalized(parameterInData[j], expected[j]);
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(normalized) == std::bit_cast<std::uint64_t>(want));
  }
  // The controller keeps no state of its own and leaves such a stream alone.
  Guarded<MemoryStream> untouched(plan);
  FUZZ_CHECK(ec->lpVtbl->setState(ec, untouched->stream()) == Steinberg_kNotImplemented);
  FUZZ_CHECK(ec->lpVtbl->getState(ec, untouched->stream()) == Steinberg_kNotImplemented);
  FUZZ_CHECK(untouched->readCalls + untouched->writeCalls + untouched->seekCalls + untouched->tellCalls == 0);
  FUZZ_CHECK(untouched.guardsIntact());
  FUZZ_CHECK(c.close());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  MemoryStream plan = streamFrom(in);
  const std::int64_t writeCapacity = in.ConsumeIntegralInRange<std::int64_t>(-1, 16);
  plan.bytes = in.ConsumeRemainingBytes<std::uint8_t>();
  checkProcessor(plan, writeCapacity);
  checkController(plan);
  return 0;
}
