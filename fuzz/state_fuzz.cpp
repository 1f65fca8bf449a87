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
#include "data/value_rules.h"
#include "fuzz_bundle.h"
#include "fuzz_check.h"
#include "host/instance.h"
#include "host/memory_stream.h"
#include "host/parameter_ids.h"
#include "host/process_block.h"

namespace {

using Values = std::array<float, 3>;
constexpr std::int64_t hugeLie = std::int64_t{1} << 62;

// Zero bytes make an honest stream, as in the hand-written seeds.
MemoryStream streamFrom(FuzzedDataProvider& in) {
  MemoryStream s;
  s.failSeek = in.ConsumeIntegralInRange(0, 7) == 7;
  s.failTell = in.ConsumeIntegralInRange(0, 7) == 7;
  s.failSeekSet = in.ConsumeIntegralInRange(0, 7) == 7;
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      s.tellLie = 0;
      break;
    case 1:
      s.tellLie = in.ConsumeIntegralInRange<std::int64_t>(-16, 16);
      break;
    case 2:
      s.tellLie = hugeLie;
      break;
    default:
      s.tellLie = -hugeLie;
      break;
  }
  s.readLimit = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(0, 16) : -1;
  s.readAnswersFalse = in.ConsumeBool();
  return s;
}

// What stateRead must hand its caller: the stream's first bytes up to the
// length tell reports, or nothing when a call fails or a read comes up short.
std::optional<std::vector<std::uint8_t>> readableContent(const MemoryStream& s) {
  if (s.failSeek || s.failTell || s.failSeekSet) return std::nullopt;
  const std::int64_t size = static_cast<std::int64_t>(s.bytes.size());
  const std::int64_t length = size + s.tellLie;
  if (length <= 0) return std::vector<std::uint8_t>{};
  if (length > size) return std::nullopt;                             // no read can deliver what is not there
  if (s.readLimit >= 0 && s.readLimit < length) return std::nullopt;  // one read of the whole length
  return std::vector<std::uint8_t>(s.bytes.begin(), s.bytes.begin() + length);
}

// The blob's values limited to their ranges, in double; nothing for a NaN.
std::optional<std::array<double, 3>> restoredValues(const std::vector<std::uint8_t>& bytes) {
  Values blob;
  std::memcpy(blob.data(), bytes.data(), sizeof(blob));
  std::array<double, 3> restored{};
  for (int j = 0; j < 3; ++j) {
    if (std::isnan(blob[j])) return std::nullopt;
    const parameterData& p = parameterInData[j];
    const double v = blob[j];
    restored[j] = v < p.min ? p.min : v > p.max ? p.max : v;
  }
  return restored;
}

// Through a stream of the given capacity, so the raw call: Instance::save
// writes to a stream without limits.
std::vector<std::uint8_t> saved(Instance& p, std::int64_t capacity = -1) {
  MemoryStream out;
  out.writeCapacity = capacity;
  const Steinberg_tresult answer = p.component->lpVtbl->getState(p.component, out.stream());
  FUZZ_CHECK(answer == (capacity < 0 || capacity >= 12 ? Steinberg_kResultOk : Steinberg_kResultFalse));
  FUZZ_CHECK(out.writeCalls == 1);
  return out.bytes;
}

void checkProcessor(const MemoryStream& plan, std::int64_t writeCapacity) {
  Instance p(fuzzedBundle(), processorClass());
  FUZZ_CHECK(p.created());
  FUZZ_CHECK(p.start(48000) == Steinberg_kResultOk);
  std::vector<std::uint8_t> expected = saved(p);
  MemoryStream s = plan;
  const Steinberg_tresult answer = p.component->lpVtbl->setState(p.component, s.stream());
  const auto content = readableContent(plan);
  const auto restored = content && content->size() == 12 ? restoredValues(*content) : std::nullopt;
  FUZZ_CHECK(answer == (restored ? Steinberg_kResultOk : Steinberg_kResultFalse));
  if (restored) {
    Values narrowed;
    for (int j = 0; j < 3; ++j) narrowed[j] = static_cast<float>((*restored)[j]);
    std::memcpy(expected.data(), narrowed.data(), 12);
  }
  FUZZ_CHECK(saved(p) == expected);
  const std::vector<std::uint8_t> partial = saved(p, writeCapacity);
  if (writeCapacity >= 12) FUZZ_CHECK(partial == expected);

  std::vector<float> ramp(64);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 32 - 1;
  MonoBlock block(ramp);
  FUZZ_CHECK(p.process(block) == Steinberg_kResultOk);
  for (float x : block.output) FUZZ_CHECK(std::isfinite(x));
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
  std::array<double, 3> expected;
  for (int j = 0; j < 3; ++j) expected[j] = parameterInData[j].def;
  MemoryStream s = plan;
  const Steinberg_tresult answer = ec->lpVtbl->setComponentState(ec, s.stream());
  const auto content = readableContent(plan);
  const auto restored = content && content->size() >= 12 ? restoredValues(*content) : std::nullopt;
  FUZZ_CHECK(answer == (restored ? Steinberg_kResultOk : Steinberg_kResultFalse));
  if (restored) expected = *restored;
  for (int j = 0; j < 3; ++j) {
    const double normalized = ec->lpVtbl->getParamNormalized(ec, parameterIds[j]);
    const double want = plainToNormalized(parameterInData[j], expected[j]);
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(normalized) == std::bit_cast<std::uint64_t>(want));
  }
  // The controller keeps no state of its own and leaves such a stream alone.
  MemoryStream untouched = plan;
  FUZZ_CHECK(ec->lpVtbl->setState(ec, untouched.stream()) == Steinberg_kNotImplemented);
  FUZZ_CHECK(ec->lpVtbl->getState(ec, untouched.stream()) == Steinberg_kNotImplemented);
  FUZZ_CHECK(untouched.readCalls + untouched.writeCalls + untouched.seekCalls + untouched.tellCalls == 0);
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
