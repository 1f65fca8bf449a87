// A fixture parameter for the FPU's flush modes: true runs the test with
// flush-to-zero and denormals-are-zero set, as the processor runs the effect; false
// with both clear. The entry modes come back after the test.
#pragma once

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <string>

#include "abi/fpu_modes.h"

class FlushModes : public ::testing::TestWithParam<bool> {
 public:
  static std::string name(const ::testing::TestParamInfo<bool>& info) { return info.param ? "FtzDazOn" : "FtzDazOff"; }

 protected:
  void SetUp() override {
    saved_ = _mm_getcsr();
    _mm_setcsr(GetParam() ? (saved_ | mxcsrFlushModes) : (saved_ & ~mxcsrFlushModes));
  }
  void TearDown() override { _mm_setcsr(saved_); }

 private:
  unsigned saved_ = 0;
};
