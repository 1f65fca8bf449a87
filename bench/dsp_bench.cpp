// Per-sample cost of effect_process, settled and while parameters move, measured against
// the lowpass's own loop-carried recurrence (two multiply-subtract steps per sample, each
// feeding the next). No operation of that recurrence may be reordered, so it is the floor
// for any bit-exact implementation. After the usual table, the ratios are printed.
#include <benchmark/benchmark.h>
#include <xmmintrin.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "dsp/effect.h"
#include "test_signal.h"

namespace {

constexpr float sample_rate = 48000.0f;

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
  state.counters["t_sample"] = benchmark::Counter(
      static_cast<double>(state.iterations() * state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Out of line, as the processor calls it: the compiler knows nothing about the record
// or the buffers, so nothing is specialised to the benchmark's constant settings.
[[gnu::noinline]] void process_block(effect& e, const float* const* in, float* const* out,
                                     std::int32_t n) {
  effect_process(e, in, out, n);
}

// The recurrence alone, likewise out of line; its state is held in locals.
[[gnu::noinline]] void recurrence_block(const zk_lp1_control& c, zk_lp1_memory& m,
                                        const float* in, float* out, std::int64_t n) {
  zk_lp1_memory local = m;
  for (std::int64_t i = 0; i < n; ++i) out[i] = zk_lp1_step(c, local, in[i]);
  m = local;
}

// The reference: zk_lp1_step alone, coefficients fixed.
void reference_kernel(benchmark::State& state) {
  const std::vector<float> input = benchSignal(state.range(0));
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

// Nothing moves: the settled check, the step, two gain steps and the sum.
void effect_settled(benchmark::State& state) {
  const std::vector<float> input = benchSignal(state.range(0));
  std::vector<float> output(input.size());
  effect e = ready_effect(1000.0f, 1.0f, -1.0f);
  const float* in[] = {input.data()};
  float* out[] = {output.data()};
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    process_block(e, in, out, n);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  count_samples(state);
}

// The cutoff jumps between 20 Hz and 20 kHz every block; it takes more than 1600
// samples to settle, so every sample recomputes the coefficients.
void effect_cutoff_moving(benchmark::State& state) {
  const std::vector<float> input = benchSignal(state.range(0));
  std::vector<float> output(input.size());
  effect e = ready_effect(1000.0f, 1.0f, -1.0f);
  const float* in[] = {input.data()};
  float* out[] = {output.data()};
  const auto n = static_cast<std::int32_t>(state.range(0));
  bool high = false;
  for (auto _ : state) {
    high = !high;
    effect_set_parameter(e, 0, high ? 20000.0f : 20.0f);
    process_block(e, in, out, n);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  if (e.lowpass.cutoff_smoothed == e.lowpass.cutoff) state.SkipWithError("cutoff settled");
  count_samples(state);
}

// Only the two gains move, swapping between pass-through and highpass every block.
void effect_gains_moving(benchmark::State& state) {
  const std::vector<float> input = benchSignal(state.range(0));
  std::vector<float> output(input.size());
  effect e = ready_effect(1000.0f, 1.0f, 0.0f);
  const float* in[] = {input.data()};
  float* out[] = {output.data()};
  const auto n = static_cast<std::int32_t>(state.range(0));
  bool highpass = false;
  for (auto _ : state) {
    highpass = !highpass;
    effect_set_parameter(e, 1, highpass ? 1.0f : -1.0f);
    effect_set_parameter(e, 2, highpass ? -1.0f : 1.0f);
    process_block(e, in, out, n);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  count_samples(state);
}

BENCHMARK(reference_kernel)->Arg(32)->Arg(256)->Arg(4096);
BENCHMARK(effect_settled)->Arg(32)->Arg(256)->Arg(4096);
BENCHMARK(effect_cutoff_moving)->Arg(32)->Arg(256);
BENCHMARK(effect_gains_moving)->Arg(256);

// Console output plus, at the end, each figure as a ratio to the reference kernel.
// With repetitions, the fastest repetition of each benchmark is used.
class ratio_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      const auto it = r.counters.find("t_sample");
      if (it == r.counters.end()) continue;
      const std::string name = r.benchmark_name();
      const auto old = per_sample_.find(name);
      if (old == per_sample_.end() || it->second.value < old->second)
        per_sample_[name] = it->second.value;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %10s %12s %12s\n", "per sample", "ns", "x kernel", "x settled");
    line("reference_kernel/32", "reference_kernel/32", "");
    line("reference_kernel/256", "reference_kernel/256", "");
    line("reference_kernel/4096", "reference_kernel/4096", "");
    line("effect_settled/32", "reference_kernel/32", "");
    line("effect_settled/256", "reference_kernel/256", "");
    line("effect_settled/4096", "reference_kernel/4096", "");
    line("effect_cutoff_moving/32", "reference_kernel/32", "effect_settled/32");
    line("effect_cutoff_moving/256", "reference_kernel/256", "effect_settled/256");
    line("effect_gains_moving/256", "reference_kernel/256", "effect_settled/256");
    std::printf("targets: effect_settled/256 <= 1.10 x kernel; "
                "effect_cutoff_moving/256 <= 3 x settled\n");
  }

 private:
  void line(const std::string& name, const std::string& kernel, const std::string& settled) {
    const auto t = per_sample_.find(name);
    if (t == per_sample_.end()) return;
    std::printf("%-28s %10.3f", name.c_str(), t->second * 1e9);
    ratio(t->second, kernel);
    ratio(t->second, settled);
    std::printf("\n");
  }

  void ratio(double t, const std::string& base) {
    const auto b = per_sample_.find(base);
    if (b == per_sample_.end() || b->second <= 0.0)
      std::printf(" %12s", "");
    else
      std::printf(" %12.2f", t / b->second);
  }

  std::map<std::string, double> per_sample_;
};

}  // namespace

int main(int argc, char** argv) {
  // As in the processor's process call: flush-to-zero and denormals-are-zero.
  _mm_setcsr(_mm_getcsr() | 0x8040u);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
