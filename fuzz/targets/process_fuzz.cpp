// Blocks of every shape with parameter changes of every kind (fuzzed_block.h)
// at any sample rate a host may set: any double, NaN, infinities, negative
// values, -0, huge and subnormal ones among them. setupProcessing must refuse
// with kInvalidArgument exactly the rates that narrow to NaN, an infinity or
// a negative value, and accept every other; with bus flags on or off, every
// block must answer kResultOk, hand back the floating-point modes as they
// were, leave the input alone, touch nothing outside the buffers, give
// silence while a bus is off, and finite output for finite input at every
// rate accepted.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>

#include "abi/constants.h"
#include "abi/result.h"
#include "fuzz_bundle.h"
#include "fuzz_check.h"
#include "fuzzed_block.h"
#include "fuzzed_rate.h"
#include "guarded.h"
#include "host/instance.h"
#include "host_modes.h"

using namespace vst3host;

namespace {

// Bus flags as given, then the rate and an activation, active or not before.
// The raw setupProcessing, so that its record lies between guard zones.
void start(Instance& p, bool inputOn, bool outputOn, double rate) {
  FUZZ_CHECK(p.activateBus(Steinberg_Vst_BusDirections_kInput, inputOn) == Steinberg_kResultOk);
  FUZZ_CHECK(p.activateBus(Steinberg_Vst_BusDirections_kOutput, outputOn) == Steinberg_kResultOk);
  Guarded<Steinberg_Vst_ProcessSetup> setup(Steinberg_Vst_ProcessSetup{
      Steinberg_Vst_ProcessModes_kRealtime, Steinberg_Vst_SymbolicSampleSizes_kSample32, 4096, rate});
  const Steinberg_tresult answer = p.audioProcessor->lpVtbl->setupProcessing(p.audioProcessor, setup.get());
  FUZZ_CHECK(setup.guardsIntact());
  FUZZ_CHECK(answer == (rateRefused(rate) ? Steinberg_kInvalidArgument : Steinberg_kResultOk));
  FUZZ_CHECK(p.setActive(true) == Steinberg_kResultOk);
}

// A block of any shape, so the raw call: Instance::process takes a mono block.
void checkBlock(FuzzedDataProvider& in, Instance& p, bool busesActive) {
  constexpr std::int32_t counts[] = {0, -1, 1, 32, std::numeric_limits<std::int32_t>::min()};
  const std::int32_t numSamples = in.ConsumeBool() ? in.PickValueInArray(counts) : in.ConsumeIntegralInRange(-8, 600);
  FuzzedBlock block(in, numSamples);
  Steinberg_tresult answer;
  {
    HostModes modes(fuzzedModes(in));
    answer = MODULE_CALL(p.audioProcessor, process, block.data());
  }
  FUZZ_CHECK(answer == Steinberg_kResultOk);
  block.check(busesActive);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Instance p(fuzzedBundle(), processorClass());
  FUZZ_CHECK(p.created());
  FUZZ_CHECK(p.initialize() == Steinberg_kResultOk);
  bool inputOn = in.ConsumeBool(), outputOn = in.ConsumeBool();
  start(p, inputOn, outputOn, fuzzedRate(in));
  for (int block = in.ConsumeIntegralInRange(1, 6); block > 0 && in.remaining_bytes() > 0; --block) {
    // Now and then a host switches a bus, sets a rate and activates again
    // between blocks; a refused rate leaves the one before in force.
    if (in.ConsumeIntegralInRange(0, 7) == 0) {
      inputOn = in.ConsumeBool();
      outputOn = in.ConsumeBool();
      start(p, inputOn, outputOn, fuzzedRate(in));
    }
    checkBlock(in, p, inputOn && outputOn);
  }
  FUZZ_CHECK(p.close());
  return 0;
}
