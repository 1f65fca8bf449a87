// The processor's process() through the loaded bundle, as a host calls it,
// against effect_process on the same block in the same run: the difference is
// the call's own overhead (the floating-point modes, the parameter intake
// around the block, the channel pointers). Then the same call while the host
// moves the cutoff in every block, against one whose cutoff queue stays put:
// the difference is the effect's moving path, as a host meets it. The ratios
// are printed after the table.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "abi/fpu_modes.h"
#include "abi/result.h"
#include "contract/quorvel_contract.h"
#include "dsp/effect.h"
#include "host/instance.h"
#include "host/loaded_module.h"
#include "host/parameter_changes.h"
#include "host/process_block.h"
#include "host/signal.h"
#include "ratio_reporter.h"

using namespace vst3host;
using namespace quorvel;

namespace {

constexpr float sampleRate = 48000.0f;
// A highpass: the lowpass and both coefficients all do work in every sample.
constexpr quorvel::StateValues settings = {1000.0f, 1.0f, -1.0f};
// The same settings as normalized values, so that a point changes nothing
// that would move: the cutoff's plain value is not exact in float, so it is
// stored and handed to the effect in every pass, the costliest case.
constexpr double settingsNormalized[quorvel::parameterCount] = {0.5663233347786729, 1.0, 0.0};

LoadedModule& module() {
  static LoadedModule m(QUORVEL_BUNDLE_PATH);
  return m;
}

// Out of line, as the module's process call is for the host.
[[gnu::noinline]] void effectBlock(effect& e, const float* const* in, float* const* out, std::int32_t n) {
  effect_process(e, in, out, n);
}

void effectProcess(benchmark::State& state) {
  const std::vector<float> input = noise(state.range(0));
  std::vector<float> output(input.size());
  effect e;
  effect_init(e);
  for (std::uint64_t j = 0; j < quorvel::parameterCount; ++j) effect_set_parameter(e, j, settings[j]);
  effect_set_sample_rate(e, sampleRate);
  effect_reset(e);
  const float* in[] = {input.data()};
  float* out[] = {output.data()};
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    effectBlock(e, in, out, n);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
}

// The settings restored, taken in by an empty block and made current by a new
// activation, so both sides start at rest from the same values.
bool startSettled(Instance& p) {
  std::vector<std::uint8_t> blob(stateBlobSize);
  std::memcpy(blob.data(), settings.data(), stateBlobSize);
  return p.created() && p.start({.sampleRate = sampleRate, .maxBlock = 4096}) == Steinberg_kResultOk &&
         p.settleAt(blob) == Steinberg_kResultOk;
}

// range(0) samples per block, range(1) queues of one point each (0 to 3), range(2) 1
// for a host that calls with FTZ and DAZ set (as main sets them), 0 for one that
// leaves them clear, so that process sets and restores them in every call.
void process(benchmark::State& state) {
  const FpuControl hostModes = fpuControlRead();
  if (state.range(2) == 0) fpuControlWrite(hostModes & ~fpuFlushModes);
  Instance p(module(), module().classId(0));
  if (!startSettled(p)) {
    fpuControlWrite(hostModes);
    state.SkipWithError("the processor refused to start");
    return;
  }

  ScriptedChanges changes;
  for (std::int64_t q = 0; q < state.range(1); ++q) changes.add(parameterIds[q], {{0, settingsNormalized[q]}});
  MonoBlock block(noise(state.range(0)), state.range(1) > 0 ? changes.changes() : nullptr);
  // The host's own call, with nothing of the instance in between.
  Steinberg_Vst_IAudioProcessor* audioProcessor = p.audioProcessor;
  for (auto _ : state) {
    audioProcessor->lpVtbl->process(audioProcessor, block.get());
    benchmark::DoNotOptimize(block.output.data());
    benchmark::ClobberMemory();
  }
  fpuControlWrite(hostModes);
}

// range(0) samples per block; the host calls with FTZ and DAZ set and sends one
// cutoff point at offset 0 in every block, jumping between 20 Hz and 20 kHz, so
// that at this rate the cutoff is still gliding when the next jump comes.
void processCutoffMoving(benchmark::State& state) {
  Instance p(module(), module().classId(0));
  if (!startSettled(p)) {
    state.SkipWithError("the processor refused to start");
    return;
  }
  ScriptedChanges low, high;
  low.add(cutoffId, {{0, 0.0}});
  high.add(cutoffId, {{0, 1.0}});
  MonoBlock lowBlock(noise(state.range(0)), low.changes());
  MonoBlock highBlock(noise(state.range(0)), high.changes());
  Steinberg_Vst_IAudioProcessor* audioProcessor = p.audioProcessor;
  bool up = false;
  for (auto _ : state) {
    up = !up;
    MonoBlock& block = up ? highBlock : lowBlock;
    audioProcessor->lpVtbl->process(audioProcessor, block.get());
    benchmark::DoNotOptimize(block.output.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(effectProcess)->Arg(32)->Arg(64)->Arg(256);
BENCHMARK(process)->ArgsProduct({{32, 64, 256}, {0, 1, 3}, {1, 0}});
BENCHMARK(processCutoffMoving)->Arg(32)->Arg(256);

// Each process figure over effect_process on the same block size, the fastest
// repetitions' ratio first, the medians' in brackets; then the moving cutoff over
// the settled one.
class process_ratios : public ratio_reporter {
 protected:
  void Finalize() override {
    ratio_reporter::Finalize();
    for (int host : {1, 0}) {
      std::printf("\nhost calls with FTZ and DAZ %s: x effect_process, fastest (median)\n", host ? "set" : "clear");
      std::printf("%-8s %14s %14s %14s %14s\n", "samples", "effect (ns)", "no changes", "1 queue", "3 queues");
      for (int n : {32, 64, 256}) {
        const std::string base = "effectProcess/" + std::to_string(n);
        if (fastest(base) <= 0.0) continue;
        std::printf("%-8d %14.1f", n, fastest(base));
        for (int q : {0, 1, 3})
          print_ratios("process/" + std::to_string(n) + "/" + std::to_string(q) + "/" + std::to_string(host), base);
        std::printf("\n");
      }
    }
    std::printf("\ncutoff moving in every block, x the same call with its cutoff queue settled, fastest (median)\n");
    std::printf("%-8s %14s %14s\n", "samples", "moving (ns)", "x settled");
    for (int n : {32, 256}) {
      const std::string moving = "processCutoffMoving/" + std::to_string(n);
      if (fastest(moving) <= 0.0) continue;
      std::printf("%-8d %14.1f", n, fastest(moving));
      print_ratios(moving, "process/" + std::to_string(n) + "/1/1");
      std::printf("\n");
    }
    std::printf(
        "targets: process at 32 samples, host FTZ set, <= 1.05 x effect_process with no changes, <= 1.1 x with 1 "
        "queue, <= 1.2 x with 3 queues; cutoff moving <= 1.2 x settled at 256 samples, <= 1.5 x at 32\n");
  }
};

}  // namespace

int main(int argc, char** argv) {
  // effect_process runs as inside process: flush-to-zero, denormals-are-zero.
  fpuControlWrite(fpuControlRead() | fpuFlushModes);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  process_ratios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
