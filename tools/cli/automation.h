// Automation: "seconds value" lines of a text file, turned into parameter
// change points at sample positions, and handed out block by block as the
// processor's parameter changes: as steps, each at its offset in its block,
// or as linear ramps, the ramp's value sent at the start of every block.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "abi/types.h"
#include "host/parameter_changes.h"

struct AutomationLine {
  int line = 0;
  double seconds = 0;
  std::string value;  // plain value text with its units, if any, turned into normalized by the controller
};

// Blank lines are skipped and '#' starts a comment; times never go back.
// Throws ToolError naming the file and line of the first bad one and what is
// wrong with it.
std::vector<AutomationLine> readAutomation(const std::string& path);

struct AutomationPoint {
  std::int64_t sample = 0;
  Steinberg_Vst_ParamID id = 0;
  double normalized = 0;
};

class AutomationSchedule {
 public:
  // The points of all parameters; each parameter's own in time order. With
  // `ramps`, each parameter moves linearly (in normalized value, as hosts
  // automate) from one of its points to the next and holds the last.
  explicit AutomationSchedule(std::vector<AutomationPoint> points, bool ramps = false);

  // The values at sample 0, which the render puts in force before it starts.
  std::vector<AutomationPoint> atStart() const;
  // The first point after `sample`, if any: where a sample-accurate render
  // ends a block, so that the point lies at the next block's first sample.
  std::optional<std::int64_t> nextPointAfter(std::int64_t sample) const;
  // The changes for the block from `start` to `start + samples - 1`, one
  // queue per parameter, at offsets within the block. Steps: the points in
  // the block, but those at sample 0 (in force already). Ramps: the ramp's
  // value at offset 0, from the parameter's first point to a longest block
  // past its last, and the points inside the block at their offsets.
  void fillBlock(std::int64_t start, std::int32_t samples, std::int32_t longestBlock,
                 vst3host::ScriptedChanges& changes) const;

 private:
  struct Track {
    Steinberg_Vst_ParamID id = 0;
    std::vector<std::pair<std::int64_t, double>> points;  // (sample, normalized) in time order
    double at(std::int64_t sample) const;                 // the ramp's value
  };
  std::vector<Track> tracks_;  // in the order of their IDs, the same every block
  bool ramps_;
};
