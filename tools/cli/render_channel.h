// One channel through one plug-in instance, block by block, offline.
#pragma once

#include <cstdint>
#include <vector>

#include "cli/automation.h"
#include "cli/progress.h"
#include "host/instance.h"

// The values are in force from the first sample; the automation's points
// arrive in the blocks that hold them. The progress counts from `doneBefore`.
std::vector<float> renderChannel(Instance& effect, double sampleRate, std::int32_t block,
                                 const std::vector<float>& input, const std::vector<ParameterValue>& values,
                                 const AutomationSchedule& automation, Progress& progress, std::int64_t doneBefore = 0);
