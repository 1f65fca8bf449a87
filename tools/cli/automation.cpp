/*
 * Parses timed values from a text file and hands out parameter changes block by block. The reader
 * leaves times in seconds and values as text; the schedule takes points already turned into sample
 * positions and normalized values. Its constructor groups them into one track per parameter,
 * sorted by sample and never empty, and the other methods rely on both. Those methods keep no
 * position between calls, so each answer depends only on its arguments and the points.
 */
#include "cli/automation.h"

#include <algorithm>
#include <fstream>

#include "cli/byte_file.h"
#include "cli/decimal.h"
#include "cli/tool_error.h"

using namespace vst3host;

namespace {

// Stripping '\r' lets files with Windows line ends read the same. A blank text gives an empty
// string.
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::vector<AutomationLine> readAutomation(const std::string& path) {
  requireInputFile(path);
  std::ifstream file(path);
  std::vector<AutomationLine> lines;
  std::string text;
  for (int number = 1; std::getline(file, text); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line.
    const std::string content = trimmed(text.substr(0, text.find('#')));
    if (content.empty()) continue;
    const auto bad = [&](const std::string& what) {
      throw ToolError(exitBadInput, path + ":" + std::to_string(number) + ": expected \"seconds value\", " + what);
    };
    const std::size_t gap = content.find_first_of(" \t");
    const std::string time = content.substr(0, gap);
    // "1.5  -3 dB" splits into the time "1.5" and the value "-3 dB". With no gap the value stays
    // empty and is reported below, after the time has been checked.
    AutomationLine line{number, 0, gap == std::string::npos ? "" : trimmed(content.substr(gap))};
    const auto [end, error] =
        decimalFromChars(time.data(), time.data() + time.size(), line.seconds, std::chars_format::general);
    // The whole text has to be used up, so "1.5s" is refused instead of being read as 1.5.
    if (error != std::errc() || end != time.data() + time.size())
      bad("but \"" + time + "\" is not a time in seconds (a decimal number, the value after a space)");
    if (line.seconds < 0) bad("but the time " + time + " lies before 0");
    if (line.value.empty()) bad("but the line holds no value after the time");
    // Equal times pass, since two points at one time make a jump.
    if (!lines.empty() && line.seconds < lines.back().seconds)
      bad("but the time " + time + " goes back before line " + std::to_string(lines.back().line) + "'s");
    lines.push_back(line);
  }
  return lines;
}

AutomationSchedule::AutomationSchedule(std::vector<AutomationPoint> points, bool ramps) : ramps_(ramps) {
  // Has to be stable: points of one parameter at the same sample keep their given order, and the
  // last of them wins.
  std::stable_sort(points.begin(), points.end(), [](const AutomationPoint& a, const AutomationPoint& b) {
    return a.id != b.id ? a.id < b.id : a.sample < b.sample;
  });
  for (const AutomationPoint& p : points) {
    if (tracks_.empty() || tracks_.back().id != p.id) tracks_.push_back({p.id, {}});
    tracks_.back().points.emplace_back(p.sample, p.normalized);
  }
}

// Between two points the straight line; at a point's sample the value of the
// last point there, so that two points at one time make a jump.
double AutomationSchedule::Track::at(std::int64_t sample) const {
  // Finds the first point strictly after the sample, so the one before it is the last at or before
  // it. With points (0, 0.2) and (100, 0.6), sample 50 gives 0.2 + 0.4 * 0.5 = 0.4. Before the
  // first point its value holds, after the last point the last one's.
  const auto next =
      std::upper_bound(points.begin(), points.end(), sample, [](std::int64_t s, const auto& p) { return s < p.first; });
  if (next == points.begin()) return next->second;
  const auto& before = *std::prev(next);
  if (next == points.end() || before.first == sample) return before.second;
  const double fraction = static_cast<double>(sample - before.first) / static_cast<double>(next->first - before.first);
  return before.second + (next->second - before.second) * fraction;
}

std::vector<AutomationPoint> AutomationSchedule::atStart() const {
  std::vector<AutomationPoint> start;
  for (const Track& t : tracks_)
    if (t.points.front().first == 0) start.push_back({0, t.id, t.at(0)});
  return start;
}

std::optional<std::int64_t> AutomationSchedule::nextPointAfter(std::int64_t sample) const {
  std::optional<std::int64_t> next;
  for (const Track& t : tracks_) {
    const auto p = std::upper_bound(t.points.begin(), t.points.end(), sample,
                                    [](std::int64_t s, const auto& q) { return s < q.first; });
    if (p != t.points.end() && (!next || p->first < *next)) next = p->first;
  }
  return next;
}

void AutomationSchedule::fillBlock(std::int64_t start, std::int32_t samples, std::int32_t longestBlock,
                                   ScriptedChanges& changes) const {
  for (const Track& t : tracks_) {
    std::vector<std::pair<std::int32_t, double>> queue;
    // Ramp values go on for a longest block past the last point, so that a block starting after it
    // still gets the final value. With the last point at 700 and blocks of 512, the starts 512 and
    // 1024 send one, 1536 does not. Start 0 is left out because atStart() covers it.
    const bool ramping =
        ramps_ && start > 0 && start >= t.points.front().first && start <= t.points.back().first + longestBlock;
    if (ramping) queue.emplace_back(0, t.at(start));
    // When ramping, offset 0 is already taken by the ramp's value, so points count from start + 1.
    // In a block starting at 512, a point at 700 lands at offset 188.
    for (const auto& [sample, normalized] : t.points)
      if (sample >= std::max<std::int64_t>(start + (ramping ? 1 : 0), 1) && sample < start + samples)
        queue.emplace_back(static_cast<std::int32_t>(sample - start), normalized);
    if (!queue.empty()) changes.add(t.id, std::move(queue));
  }
}
