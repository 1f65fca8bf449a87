// A fixture parameter for the FPU's flush modes: true runs the test with them set
// (FTZ and DAZ on x86-64, FZ on AArch64), as the processor runs the effect; false
// with them clear. The entry modes come back after the test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "abi/fpu_modes.h"

// The flush modes set (true) or clear for a scope, the entry modes back after it.
class FlushModesScope {
 public:
  explicit FlushModesScope(bool flush) : saved_(fpuControlRead()) { fpuControlWrite(fpuWithFlushModes(saved_, flush)); }
  ~FlushModesScope() { fpuControlWrite(saved_); }
  FlushModesScope(const FlushModesScope&) = delete;
  FlushModesScope& operator=(const FlushModesScope&) = delete;

 private:
  FpuControl saved_;
};

class FlushModes : public ::testing::TestWithParam<bool> {
 public:
  static std::string name(const ::testing::TestParamInfo<bool>& info) { return info.param ? "FtzDazOn" : "FtzDazOff"; }

 protected:
  void SetUp() override { scope_.emplace(GetParam()); }
  void TearDown() override { scope_.reset(); }

 private:
  std::optional<FlushModesScope> scope_;
};
