// Per-sample cost of effect_process, settled and while parameters move, measured against
// the lowpass's own loop-carried recurrence (two multiply-subtract steps per sample, each
// feeding the next). No operation of that recurrence may be reordered, so it is the floor
// for any bit-exact implementation. The reference loop (scalar), the shipped
// effect_process, and its moving run pinned to each lane set (SSE2 and AVX2, or NEON)
// run side by side; after the usual table, the ratios are printed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "abi/fpu_modes.h"
#include "dsp/effect.h"
#include "host/signal.h"
#include "ratio_reporter.h"

using namespace vst3host;

namespace {

// High enough that a jump across the cutoff range is still moving after 4096 samples.
constexpr float sample_rate = 192000.0f;

effect ready_effect(float cutoff, float input_coeff, float lowpass_coeff) {
  effect e;
  effect_init(e);
  effect_set_parameter(e, 0, cutoff);
  effect_set_parameter(e, 1, input_coeff);
  effect_set_parameter(e, 2, lowpass_coeff);
  effect_set_sample_rate(e, sample_rate);
  effect_reset(e);
  return e;
}

void count_samples(benchmark::State& state) {
  state.counters["t_sample"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

using block_function = void (*)(effect&, const float* const*, float* const*, std::int32_t);

// Out of line, as the processor calls it: the compiler knows nothing about the record
// or the buffers, so nothing is specialised to the benchmark's constant settings.
[[gnu::noinline]] void shipped_block(effect& e, const float* const* in, float* const* out, std::int32_t n) {
  effect_process(e, in, out, n);
}

#if defined(ZK_LANES_X86_64)
[[gnu::noinline]] void sse2_block(effect& e, const float* const* in, float* const* out, std::int32_t n) {
  effect_process_with(effect_moving_sse2, e, in, out, n);
}

[[gnu::noinline]] void avx2_block(effect& e, const float* const* in, float* const* out, std::int32_t n) {
  effect_process_with(effect_moving_avx2, e, in, out, n);
}
#else
[[gnu::noinline]] void neon_block(effect& e, const float* const* in, float* const* out, std::int32_t n) {
  effect_process_with(effect_moving_neon, e, in, out, n);
}
#endif

[[gnu::noinline]] void scalar_block(effect& e, const float* const* in, float* const* out, std::int32_t n) {
  effect_process_scalar(e, in, out, n);
}

// The recurrence alone, likewise out of line; its coefficients and state are held in
// locals, as effect_process holds them.
[[gnu::noinline]] void recurrence_block(const zk_lp1_control& c, zk_lp1_memory& m, const float* in, float* out,
                                        std::int64_t n) {
  const zk_lp1_control coeffs = c;
  zk_lp1_memory local = m;
  for (std::int64_t i = 0; i < n; ++i) out[i] = zk_lp1_step(coeffs, local, in[i]);
  m = local;
}

// The reference: zk_lp1_step alone, coefficients fixed.
void reference_kernel(benchmark::State& state) {
  const std::vector<float> input = noise(state.range(0));
  std::vector<float> output(input.size());
  const zk_lp1_control c = ready_effect(1000.0f, 0.0f, 1.0f).lowpass;
  zk_lp1_memory m{0.0f, 0.0f};
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    recurrence_block(c, m, input.data(), output.data(), n);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  count_samples(state);
}

// Times block on range(0) samples of noise, change(e) before each block; the
// effect as the last block left it.
template <class Change>
effect time_blocks(benchmark::State& state, effect e, block_function block, Change change) {
  const std::vector<float> input = noise(state.range(0));
  std::vector<float> output(input.size());
  const float* in[] = {input.data()};
  float* out[] = {output.data()};
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    change(e);
    block(e, in, out, n);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  count_samples(state);
  return e;
}

// Nothing moves: the settled check, the step, two coefficient steps and the sum.
void effect_settled(benchmark::State& state, block_function block) {
  time_blocks(state, ready_effect(1000.0f, 1.0f, -1.0f), block, [](effect&) {});
}

// The cutoff jumps between 20 Hz and 20 kHz every block; at this rate it takes more
// than 6000 samples to settle, so every sample recomputes the coefficients.
void effect_cutoff_moving(benchmark::State& state, block_function block) {
#if defined(ZK_LANES_X86_64)
  if (block == avx2_block && !zk_avx2_available()) {
    state.SkipWithError("no AVX2 on this CPU");
    return;
  }
#endif
  bool high = false;
  const effect e = time_blocks(state, ready_effect(1000.0f, 1.0f, -1.0f), block, [&high](effect& moving) {
    high = !high;
    effect_set_parameter(moving, 0, high ? 20000.0f : 20.0f);
  });
  if (e.lowpass.cutoff_smoothed == e.lowpass.cutoff) state.SkipWithError("cutoff settled");
}

// Only the two coefficients move, swapping between pass-through and highpass every block.
void effect_coefficients_moving(benchmark::State& state, block_function block) {
  bool highpass = false;
  time_blocks(state, ready_effect(1000.0f, 1.0f, 0.0f), block, [&highpass](effect& moving) {
    highpass = !highpass;
    effect_set_parameter(moving, 1, highpass ? 1.0f : -1.0f);
    effect_set_parameter(moving, 2, highpass ? -1.0f : 1.0f);
  });
}

BENCHMARK(reference_kernel)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Arg(4096);
BENCHMARK_CAPTURE(effect_settled, scalar, scalar_block)->Arg(32)->Arg(256)->Arg(4096);
BENCHMARK_CAPTURE(effect_settled, shipped, shipped_block)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Arg(4096);
BENCHMARK_CAPTURE(effect_cutoff_moving, scalar, scalar_block)->Arg(32)->Arg(256)->Arg(4096);
BENCHMARK_CAPTURE(effect_cutoff_moving, shipped, shipped_block)->Arg(32)->Arg(256);
#if defined(ZK_LANES_X86_64)
BENCHMARK_CAPTURE(effect_cutoff_moving, sse2, sse2_block)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Arg(4096);
BENCHMARK_CAPTURE(effect_cutoff_moving, avx2, avx2_block)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Arg(4096);
#else
BENCHMARK_CAPTURE(effect_cutoff_moving, neon, neon_block)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Arg(4096);
#endif
BENCHMARK_CAPTURE(effect_coefficients_moving, shipped, shipped_block)->Arg(256);

// Each figure per sample, as a ratio to the reference kernel and to the settled
// effect of the same build and block size (the scalar path's own for scalar).
class dsp_ratios : public ratio_reporter {
 protected:
  double measure(const Run& r) const override {
    const auto it = r.counters.find("t_sample");
    return it == r.counters.end() ? 0.0 : it->second.value;
  }

  void Finalize() override {
    ratio_reporter::Finalize();
    std::printf("\n%-34s %10s %12s %12s\n", "per sample", "ns", "x kernel", "x settled");
    for (const char* what : {"reference_kernel", "effect_settled/scalar", "effect_settled/shipped",
                             "effect_cutoff_moving/scalar", "effect_cutoff_moving/shipped", "effect_cutoff_moving/sse2",
                             "effect_cutoff_moving/avx2", "effect_cutoff_moving/neon"})
      for (int n : {32, 64, 128, 256, 4096}) line(what, n);
    line("effect_coefficients_moving/shipped", 256);
    std::printf(
        "targets: settled <= 1.05 x kernel; cutoff moving at 256 <= 1.15 x settled with SSE2, "
        "<= 1.15 x with AVX2 (eight lanes); shipped at 32 <= 1.4 x\n");
  }

 private:
  void line(const std::string& what, int n) {
    const std::string size = "/" + std::to_string(n);
    const double t = fastest(what + size);
    if (t <= 0.0) return;
    std::printf("%-34s %10.3f", (what + size).c_str(), t * 1e9);
    print_ratio(t, fastest("reference_kernel" + size));
    const bool settled = what.rfind("effect_cutoff_moving", 0) != 0 && what.rfind("effect_coefficients_moving", 0) != 0;
    const bool scalar = what.find("/scalar") != std::string::npos;
    print_ratio(settled ? 0.0 : t, fastest((scalar ? "effect_settled/scalar" : "effect_settled/shipped") + size));
    std::printf("\n");
  }
};

}  // namespace

int main(int argc, char** argv) {
  // As in the processor's process call: flush-to-zero and denormals-are-zero.
  fpuControlWrite(fpuControlRead() | fpuFlushModes);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  dsp_ratios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
