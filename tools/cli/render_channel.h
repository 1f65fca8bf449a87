// One channel through one plug-in instance, block by block, offline.
#pragma once

#include <cstdint>
#include <vector>

#include "cli/automation.h"
#include "cli/progress.h"
#include "host/instance.h"

struct BlockPlan {
  std::int32_t block = 512;     // samples per block, the longest
  bool sampleAccurate = false;  // a block ends before each automation point
};

// The values are in force from the first sample; the automation's points
// arrive in the blocks that hold them, or, sample-accurate, each at the first
// sample of a block of its own. The progress counts from `doneBefore`.
std::vector<float> renderChannel(vst3host::Instance& instance, double sampleRate, BlockPlan plan,
                                 const std::vector<float>& input, const std::vector<vst3host::ParameterValue>& values,
                                 const AutomationSchedule& automation, Progress& progress, std::int64_t doneBefore = 0);
