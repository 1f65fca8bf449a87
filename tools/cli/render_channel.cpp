#include "cli/render_channel.h"

#include <algorithm>

std::vector<float> renderChannel(Plugin& plugin, double sampleRate, std::int32_t block, const std::vector<float>& input,
                                 const std::vector<ParameterValue>& values, const AutomationSchedule& automation,
                                 Progress& progress, std::int64_t doneBefore) {
  std::vector<ParameterValue> initial = values;
  for (const AutomationPoint& p : automation.atStart()) initial.emplace_back(p.id, p.normalized);
  plugin.start(sampleRate, block, initial);
  std::vector<float> output(input.size());
  const auto total = static_cast<std::int64_t>(input.size());
  for (std::int64_t start = 0; start < total; start += block) {
    const auto samples = static_cast<std::int32_t>(std::min<std::int64_t>(block, total - start));
    ScriptedChanges changes;
    automation.fillBlock(start, samples, changes);
    plugin.process(input.data() + start, output.data() + start, samples, &changes);
    progress.update(doneBefore + start + samples);
  }
  plugin.stop();
  return output;
}
