// The processor's process() through the loaded bundle, as a host calls it,
// against effect_process on the same block in the same run: the difference is
// the call's own overhead (the floating-point modes, two parameter-intake
// passes, the channel pointers). The ratios are printed after the table.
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
// A highpass: the lowpass and both gains all do work in every sample.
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

// range(0) samples per block, range(1) queues of one point each (0 to 3), range(2) 1
// for a host that calls with FTZ and DAZ set (as main sets them), 0 for one that
// leaves them clear, so that process sets and restores them in every call.
void process(benchmark::State& state) {
  const FpuControl hostModes = fpuControlRead();
  if (state.range(2) == 0) fpuControlWrite(hostModes & ~fpuFlushModes);
  Instance p(module(), module().classId(0));
  // The settings restored, taken in by an empty block and made current by a
  // new activation, so both sides start at rest from the same values.
  std::vector<std::uint8_t> blob(quorvel::stateBlobSize);
  std::memcpy(blob.data(), settings.data(), quorvel::stateBlobSize);
  if (!p.created() || p.start({.sampleRate = sampleRate, .maxBlock = 4096}) != Steinberg_kResultOk ||
      p.settleAt(blob) != Steinberg_kResultOk) {
    fpuControlWrite(hostModes);
    state.SkipWithError("the processor refused to start");
    return;
  }

  ScriptedChanges changes;
  for (std::int64_t q = 0; q < state.range(1); ++q) changes.add(parameterIds[q], {{0, settingsNormalized[q]}});
  MonoBlock block(noise(state.range(0)), state.range(1) > 0 ? changes.changes() : nullptr);
  // The host's own call, with nothing of the instance in between.
  Steinberg_Vst_IAudioProcessor* audio = p.audio;
  for (auto _ : state) {
    audio->lpVtbl->process(audio, block.get());
    benchmark::DoNotOptimize(block.output.data());
    benchmark::ClobberMemory();
  }
  fpuControlWrite(hostModes);
}

BENCHMARK(effectProcess)->Arg(32)->Arg(64)->Arg(256);
BENCHMARK(process)->ArgsProduct({{32, 64, 256}, {0, 1, 3}, {1, 0}});

// Each process figure over effect_process on the same block size.
class process_ratios : public ratio_reporter {
 protected:
  void Finalize() override {
    ratio_reporter::Finalize();
    for (int host : {1, 0}) {
      std::printf("\nhost calls with FTZ and DAZ %s\n", host ? "set" : "clear");
      std::printf("%-8s %14s %14s %14s %14s\n", "samples", "effect (ns)", "x, no changes", "x, 1 queue", "x, 3 queues");
      for (int n : {32, 64, 256}) {
        const double base = fastest("effectProcess/" + std::to_string(n));
        if (base <= 0.0) continue;
        std::printf("%-8d %14.1f", n, base);
        for (int q : {0, 1, 3})
          print_ratio(fastest("process/" + std::to_string(n) + "/" + std::to_string(q) + "/" + std::to_string(host)),
                      base, 14);
        std::printf("\n");
      }
    }
    std::printf("targets: process at 256 samples <= 1.05 x effect_process; at 32 with 1 queue <= 1.2 x\n");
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
