/*
 * Drives one scene through a new instance of the module's first class: start, then the settings if
 * the scene has them, then the input block by block. A cursor into the scene's points moves along
 * with the blocks, so each block gets the points that fall inside it. Any refused call gives up
 * the whole output.
 */
#include "render.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "abi/result.h"
#include "host/instance.h"
#include "host/parameter_changes.h"
#include "host/process_block.h"

using namespace vst3host;

namespace {

// The scene's points that fall in [start, start + count), one queue per
// parameter, offsets relative to the block.
void pointsOfBlock(const Scene& scene, std::size_t& next, std::int64_t start, std::int32_t count,
                   ScriptedChanges& changes) {
  // The cursor belongs to the caller and only moves forward, so the points must be in order of
  // position. The end is exclusive: with blocks of 256, a point at 256 waits for the second block
  // and lands there at offset 0.
  for (; next < scene.points.size() && scene.points[next].position < start + count; ++next) {
    const ScenePoint& p = scene.points[next];
    const std::pair<std::int32_t, double> point{static_cast<std::int32_t>(p.position - start), p.normalized};
    ScriptedQueue* queue = nullptr;
    for (ScriptedQueue& q : changes.storage)
      if (q.id == p.id) queue = &q;
    if (queue == nullptr)
      changes.add(p.id, {point});
    else
      queue->points.push_back(point);
  }
}

}  // namespace

std::vector<float> render(const LoadedModule& module, const Scene& scene) {
  Instance p(module, module.classId(0));
  if (!p.created() || p.start({.sampleRate = scene.sampleRate, .maxBlock = largestBlock}) != Steinberg_kResultOk)
    return {};
  if (scene.settings) {
    std::vector<std::uint8_t> blob(scene.settings->size() * sizeof(float));
    std::memcpy(blob.data(), scene.settings->data(), blob.size());
    if (p.settleAt(blob) != Steinberg_kResultOk) return {};
  }
  std::vector<float> output;
  output.reserve(scene.input.size());
  std::size_t nextPoint = 0;
  std::size_t nextSize = 0;
  for (std::int64_t start = 0; start < static_cast<std::int64_t>(scene.input.size());) {
    const std::int64_t left = static_cast<std::int64_t>(scene.input.size()) - start;
    // The last block is cut to what is left: 16384 samples in blocks of 333 end with one of 67.
    const std::int32_t count =
        static_cast<std::int32_t>(std::min<std::int64_t>(scene.blockSizes[nextSize++ % scene.blockSizes.size()], left));
    ScriptedChanges changes;
    pointsOfBlock(scene, nextPoint, start, count, changes);
    MonoBlock block(std::vector<float>(scene.input.begin() + start, scene.input.begin() + start + count),
                    changes.storage.empty() ? nullptr : changes.changes());
    if (p.process(block) != Steinberg_kResultOk) return {};
    output.insert(output.end(), block.output.begin(), block.output.end());
    start += count;
  }
  return output;
}
