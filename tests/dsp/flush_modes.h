// A fixture parameter for the FPU's flush modes: true runs the test with
// flush-to-zero and denormals-are-zero set, as the processor runs the effect; false
// with both clear. The entry modes come back after the test.
#pragma once

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <string>

class FlushModes : public ::testing::TestWithParam<bool> {
 public:
  static std::string name(const ::testing::TestParamInfo<bool>& info) { return info.param ? "FtzDazOn" : "FtzDazOff"; }

 protected:
  void SetUp() override {
    saved_ = _mm_getcsr();
    _mm_setcsr(GetParam() ? (saved_ | flush_bits) : (saved_ & ~flush_bits));
  }
  void TearDown() override { _mm_setcsr(saved_); }

 private:
  static constexpr unsigned flush_bits = 0x8040u;  // FTZ (bit 15) and DAZ (bit 6)
  unsigned saved_ = 0;
};
