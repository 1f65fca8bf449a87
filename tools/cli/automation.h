// Automation: "seconds value" lines of a text file, turned into parameter
// change points at sample positions, and handed out block by block as the
// processor's parameter changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "abi/types.h"
#include "host/parameter_changes.h"

struct AutomationLine {
  int line = 0;
  double seconds = 0;
  std::string value;  // plain value text, turned into normalized by the controller
};

// Blank lines and lines starting with '#' are skipped; times never go back.
// Throws ToolError naming the file and line of the first bad one.
std::vector<AutomationLine> readAutomation(const std::string& path);

struct AutomationPoint {
  std::int64_t sample = 0;
  Steinberg_Vst_ParamID id = 0;
  double normalized = 0;
};

class AutomationSchedule {
 public:
  // The points of all parameters; each parameter's own in time order.
  explicit AutomationSchedule(std::vector<AutomationPoint> points);

  // The points at sample 0, which the render puts in force before it starts.
  std::vector<AutomationPoint> atStart() const;
  // The points from `start` to `start + samples - 1`, one queue per
  // parameter, at offsets within the block. Points at sample 0 are left out
  // (they are in force already).
  void fillBlock(std::int64_t start, std::int32_t samples, ScriptedChanges& changes) const;

 private:
  std::vector<AutomationPoint> points_;  // by sample, stable within one sample
};
