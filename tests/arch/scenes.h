// The scenes that both architectures render and compare: each a fresh
// processor at one sample rate, its settings, an input, the block sizes a host
// cuts it into and the parameter points it sends, at sample positions of the
// whole scene (so a point lands inside whichever block holds it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "abi/types.h"

struct ScenePoint {
  std::int64_t position;  // sample of the scene
  Steinberg_Vst_ParamID id;
  double normalized;
};

struct Scene {
  std::string name;
  double sampleRate;
  std::optional<std::vector<float>> settings;  // plain values in state order; none: the defaults
  std::vector<float> input;
  std::vector<std::int32_t> blockSizes;  // repeated until the input ends
  std::vector<ScenePoint> points;        // in order of position
};

// The table, built the same way on every architecture.
std::vector<Scene> scenes();

// The largest block any scene uses, the processor's maximum.
inline constexpr std::int32_t largestBlock = 4096;
