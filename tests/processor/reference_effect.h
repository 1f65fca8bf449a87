// The effect run directly, as the processor should run it, for the expected
// outputs of host-style tests.
#pragma once

#include <cstdint>
#include <vector>

#include "dsp/effect.h"

class ReferenceEffect {
 public:
  // The settings are in place before the reset, so nothing glides at the start.
  ReferenceEffect(float sampleRate, float cutoff, float inputCoeff, float lowpassCoeff) {
    effect_init(e_);
    set(cutoff, inputCoeff, lowpassCoeff);
    effect_set_sample_rate(e_, sampleRate);
    effect_reset(e_);
  }

  void set(float cutoff, float inputCoeff, float lowpassCoeff) {
    effect_set_parameter(e_, 0, cutoff);
    effect_set_parameter(e_, 1, inputCoeff);
    effect_set_parameter(e_, 2, lowpassCoeff);
  }
  void setOne(std::uint64_t index, float value) { effect_set_parameter(e_, index, value); }

  std::vector<float> process(const std::vector<float>& input) {
    std::vector<float> output(input.size());
    const float* in[1] = {input.data()};
    float* out[1] = {output.data()};
    effect_process(e_, in, out, static_cast<std::int32_t>(input.size()));
    return output;
  }

 private:
  effect e_;
};
