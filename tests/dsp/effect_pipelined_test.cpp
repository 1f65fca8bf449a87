// The pipelined loop against the reference loop: the same record and input through both,
// block after block, must give the same output bits and the same record bytes after
// every block, whatever moves, wherever a block ends and however the FPU flushes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "dsp/effect.h"
#include "flush_modes.h"

namespace {

struct move {
  const char* name;
  float start_cutoff;
  std::vector<float> cutoffs;  // set one after another, each after `every` samples
  int every;
  float input_coeff, lowpass_coeff;
  bool gains_at_rest;  // set before the reset, so only the cutoff moves
};

// Each move starts from a reset at start_cutoff with the coefficients at (1, 0), then sets the
// coefficients and the cutoffs, so that the coefficients move too; or with the coefficients set before the
// reset, at rest (a coefficient of -0 is not: its first step gives +0).
const move moves[] = {
    {"up to 20 kHz", 1000.0f, {20000.0f}, 0, 0.0f, 1.0f, false},
    {"down to 20 Hz", 1000.0f, {20.0f}, 0, 1.0f, -1.0f, false},
    {"lands at the first step", 1000.0f, {1000.5f}, 0, 0.5f, 0.5f, false},
    {"prewarp target rounds apart", 1000.0f, {20.000002f}, 0, 0.0f, 1.0f, false},
    {"retarget mid-run", 200.0f, {15000.0f, 40.0f, 3000.0f}, 700, -1.0f, 1.0f, false},
    {"retarget every few samples", 5000.0f, {300.0f, 301.0f, 18000.0f, 17999.0f, 25.0f}, 37, 1.0f, -1.0f, false},
    {"retarget just before settling", 1000.0f, {1000.7f, 999.3f, 1000.7f}, 3, 0.0f, 1.0f, false},
    {"coefficients at rest", 1000.0f, {20000.0f, 20.0f}, 1500, 1.0f, -1.0f, true},
    // Outside the contract's range, where the tangent's phases leave [0, 1/4] and
    // the signs of the fold are needed.
    {"below 0 Hz and back", 1000.0f, {-3000.0f, 2000.0f}, 600, 0.0f, 1.0f, false},
    {"coefficients at rest, one at -0", 300.0f, {7000.0f}, 0, 0.25f, -0.0f, true},
    {"coefficients at rest at 0", 300.0f, {7000.0f}, 0, 0.0f, 0.0f, true},
    {"coefficients at rest at a subnormal", 300.0f, {7000.0f}, 0, 1e-40f, 0.5f, true},
};

const float sample_rates[] = {8000.0f, 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f};

// Block sizes taken in turn: empty, single, odd, around a lane group, long.
const std::vector<int> block_patterns[] = {
    {0, 1, 3, 5, 0, 17, 31, 64, 255, 1, 4096},
    {4096},
    {7, 16, 9, 4, 13, 2, 33, 128},
};

struct run_result {
  std::vector<float> output;
  effect record;
};

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// Input with signs, steps and, every 50 samples, a subnormal and a negative zero.
float input_sample(int i) {
  if (i % 50 == 7) return std::bit_cast<float>(0x00012345u);
  if (i % 50 == 8) return -0.0f;
  return (i % 23 < 11 ? 0.7f : -0.45f) + static_cast<float>(i % 101) * 0.003f;
}

// The forms this CPU can run.
std::vector<effect_lane_set> lane_sets() {
  std::vector<effect_lane_set> sets;
  for (const effect_lane_set& set : effect_lane_sets)
    if (set.available()) sets.push_back(set);
  return sets;
}

class EffectPipelined : public FlushModes {
 protected:
  // Both loops from the same start; compared after every block.
  void check(const move& m, float fs, const std::vector<int>& pattern, effect_moving_entry moving) {
    effect pipelined;
    effect_init(pipelined);
    effect_set_parameter(pipelined, 0, m.start_cutoff);
    effect_set_parameter(pipelined, 1, m.gains_at_rest ? m.input_coeff : 1.0f);
    effect_set_parameter(pipelined, 2, m.gains_at_rest ? m.lowpass_coeff : 0.0f);
    effect_set_sample_rate(pipelined, fs);
    effect_reset(pipelined);
    effect_set_parameter(pipelined, 1, m.input_coeff);
    effect_set_parameter(pipelined, 2, m.lowpass_coeff);
    effect reference = pipelined;
    const int total = 12000;
    int at = 0;
    std::size_t next_cutoff = 0;
    int next_change = 0;
    for (std::size_t b = 0; at < total; ++b) {
      if (next_cutoff < m.cutoffs.size() && at >= next_change) {
        effect_set_parameter(pipelined, 0, m.cutoffs[next_cutoff]);
        effect_set_parameter(reference, 0, m.cutoffs[next_cutoff]);
        ++next_cutoff;
        next_change = at + m.every;
      }
      const int n = pattern[b % pattern.size()];
      std::vector<float> input(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) input[static_cast<std::size_t>(i)] = input_sample(at + i);
      std::vector<float> out_p(input.size(), 1.0f), out_r(input.size(), 2.0f);
      const float* in[] = {input.data()};
      float* op[] = {out_p.data()};
      float* orf[] = {out_r.data()};
      effect_process_with(moving, pipelined, in, op, n);
      effect_process_scalar(reference, in, orf, n);
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(bits(out_p[static_cast<std::size_t>(i)]), bits(out_r[static_cast<std::size_t>(i)]))
            << m.name << ", " << fs << " Hz, block " << b << ", sample " << at + i;
      ASSERT_EQ(std::memcmp(&pipelined, &reference, sizeof(effect)), 0)
          << m.name << ", " << fs << " Hz, record after block " << b << " ending at " << at + n;
      at += n;
    }
  }
};

TEST_P(EffectPipelined, MatchesTheReferenceBitForBit) {
  for (const effect_lane_set& set : lane_sets()) {
    SCOPED_TRACE(set.name);
    for (const move& m : moves)
      for (float fs : sample_rates)
        for (const std::vector<int>& pattern : block_patterns) check(m, fs, pattern, set.moving);
  }
}

// In place, as hosts often call it: the output buffer is the input buffer.
void check_in_place(effect_moving_entry moving) {
  effect pipelined;
  effect_init(pipelined);
  effect_set_sample_rate(pipelined, 48000.0f);
  effect_reset(pipelined);
  effect_set_parameter(pipelined, 0, 9000.0f);
  effect_set_parameter(pipelined, 2, -1.0f);
  effect reference = pipelined;
  std::vector<float> a(999), b(999);
  for (int i = 0; i < 999; ++i) a[static_cast<std::size_t>(i)] = b[static_cast<std::size_t>(i)] = input_sample(i);
  float* pa[] = {a.data()};
  float* pb[] = {b.data()};
  effect_process_with(moving, pipelined, pa, pa, 999);
  effect_process_scalar(reference, pb, pb, 999);
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(bits(a[i]), bits(b[i])) << "sample " << i;
  EXPECT_EQ(std::memcmp(&pipelined, &reference, sizeof(effect)), 0);
}

TEST_P(EffectPipelined, MatchesTheReferenceInPlace) {
  for (const effect_lane_set& set : lane_sets()) {
    SCOPED_TRACE(set.name);
    check_in_place(set.moving);
  }
}

INSTANTIATE_TEST_SUITE_P(FlushModes, EffectPipelined, ::testing::Values(false, true), FlushModes::name);

}  // namespace
