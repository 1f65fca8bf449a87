/*
 * Parses automation text into timed value lines, and separately keeps sample-positioned points
 * sorted so that they can be handed out per block. The values stay text here; only the times are
 * converted. A schedule splits its points in two: those at sample 0 come from atStart, the later
 * ones from fillBlock.
 */
#include "cli/automation.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/decimal.h"
#include "cli/tool_error.h"

std::vector<AutomationLine> readAutomation(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw ToolError(exitBadInput, "cannot read " + path);
  std::vector<AutomationLine> lines;
  std::string text;
  // Counts skipped lines too, so that messages give the line number in the file.
  for (int number = 1; std::getline(file, text); ++number) {
    // The carriage return counts as blank, so files with Windows line ends read the same.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos || text[first] == '#') continue;
    std::istringstream fields(text.substr(first));
    std::string time, value, extra;
    // A third field is read only to be refused below.
    fields >> time >> value >> extra;
    AutomationLine line{number, 0, value};
    const auto [end, error] =
        decimalFromChars(time.data(), time.data() + time.size(), line.seconds, std::chars_format::general);
    // The whole field must be a number, so "1.5s" is refused. Equal times are allowed, and the
    // first line has no earlier one to compare with.
    const bool timeOk = error == std::errc() && end == time.data() + time.size() && line.seconds >= 0 &&
                        (lines.empty() || line.seconds >= lines.back().seconds);
    if (!timeOk || value.empty() || !extra.empty())
      throw ToolError(exitBadInput, path + ":" + std::to_string(number) +
                                        ": expected \"seconds value\" with times from 0 on, never going back");
    lines.push_back(line);
  }
  return lines;
}

AutomationSchedule::AutomationSchedule(std::vector<AutomationPoint> points) : points_(std::move(points)) {
  // Stable, so that points on the same sample keep the order they were given in.
  std::stable_sort(points_.begin(), points_.end(),
                   [](const AutomationPoint& a, const AutomationPoint& b) { return a.sample < b.sample; });
}

std::vector<AutomationPoint> AutomationSchedule::atStart() const {
  std::vector<AutomationPoint> start;
  for (const AutomationPoint& p : points_)
    if (p.sample == 0) start.push_back(p);
  return start;
}

// For start 512 and 256 samples, a point at 600 gets offset 88, and one at 768 waits for the next
// block. The search starts at sample 1 at the earliest, which leaves out the points atStart
// returns.
void AutomationSchedule::fillBlock(std::int64_t start, std::int32_t samples, ScriptedChanges& changes) const {
  const auto from = std::lower_bound(points_.begin(), points_.end(), std::max<std::int64_t>(start, 1),
                                     [](const AutomationPoint& p, std::int64_t s) { return p.sample < s; });
  // std::map keeps the queues in the order of their IDs, the same every block.
  std::map<Steinberg_Vst_ParamID, std::vector<std::pair<std::int32_t, double>>> queues;
  for (auto p = from; p != points_.end() && p->sample < start + samples; ++p)
    queues[p->id].emplace_back(static_cast<std::int32_t>(p->sample - start), p->normalized);
  for (auto& [id, points] : queues) changes.add(id, std::move(points));
}
