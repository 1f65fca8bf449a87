/*
 * Renders a mono signal through one instance by walking it in consecutive blocks and writing each
 * block's output at the same offset as its input. The starting values go to the instance before
 * the first block, and each block then carries its own parameter changes. The instance is stopped
 * once the last block is done.
 */
#include "cli/render_channel.h"

#include <algorithm>
#include <cstring>

#include "abi/constants.h"
#include "cli/instance_calls.h"
#include "host/process_block.h"

using namespace vst3host;

namespace {

// One block in the offline mode of the setup. The answer is not checked: the
// block's output is what counts.
void processOffline(Instance& instance, const float* input, float* output, std::int32_t samples,
                    Steinberg_Vst_IParameterChanges* changes) {
  MonoBlock block(std::vector<float>(input, input + samples), changes);
  block.data.processMode = Steinberg_Vst_ProcessModes_kOffline;
  instance.process(block);
  if (samples > 0) std::memcpy(output, block.output.data(), sizeof(float) * samples);
}

}  // namespace

std::vector<float> renderChannel(Instance& instance, double sampleRate, BlockPlan plan, const std::vector<float>& input,
                                 const std::vector<ParameterValue>& values, const AutomationSchedule& automation,
                                 Progress& progress, std::int64_t doneBefore) {
  std::vector<ParameterValue> initial = values;
  // Appended after the caller's values, so a start point for the same ID comes later in the list.
  for (const AutomationPoint& p : automation.atStart()) initial.emplace_back(p.id, p.normalized);
  startOffline(instance, sampleRate, plan.block, initial);
  std::vector<float> output(input.size());
  const auto total = static_cast<std::int64_t>(input.size());
  for (std::int64_t start = 0, samples = 0; start < total; start += samples) {
    std::int64_t end = std::min<std::int64_t>(start + plan.block, total);
    // With blocks of 512 and a point at 700, the blocks run 0-512, 512-700 and 700-1212. The point
    // must lie beyond start, since a block of zero samples would keep the loop from advancing.
    if (plan.sampleAccurate) end = std::min(end, automation.nextPointAfter(start).value_or(end));
    samples = end - start;
    ScriptedChanges changes;
    automation.fillBlock(start, static_cast<std::int32_t>(samples), plan.block, changes);
    processOffline(instance, input.data() + start, output.data() + start, static_cast<std::int32_t>(samples),
                   changes.changes());
    progress.update(doneBefore + start + samples);
  }
  stopOffline(instance);
  return output;
}
