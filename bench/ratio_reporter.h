// Console output plus a table of ratios at the end. With repetitions, the fastest
// repetition of each benchmark counts: on a shared machine the slower ones measure
// the neighbours. The median of the repetitions is kept as well, for programs
// that print it beside.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class ratio_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      const double t = measure(r);
      if (t > 0.0) figures_[r.benchmark_name()].push_back(t);
    }
  }

 protected:
  // The figure compared: by default the adjusted real time of one iteration.
  virtual double measure(const Run& r) const { return r.GetAdjustedRealTime(); }

  // The fastest figure of a benchmark, 0 if it did not run.
  double fastest(const std::string& name) const {
    const auto it = figures_.find(name);
    return it == figures_.end() ? 0.0 : *std::min_element(it->second.begin(), it->second.end());
  }

  // The median of its repetitions (of the middle two for an even count), 0 if it did not run.
  double median(const std::string& name) const {
    const auto it = figures_.find(name);
    if (it == figures_.end()) return 0.0;
    std::vector<double> sorted = it->second;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
  }

  // " %w.2f" of t / base, or blanks when either is missing.
  static void print_ratio(double t, double base, int width = 12) {
    if (t <= 0.0 || base <= 0.0)
      std::printf(" %*s", width, "");
    else
      std::printf(" %*.2f", width, t / base);
  }

  // The ratio of the fastest figures, then that of the medians in brackets, in
  // a column of the width; blanks when either benchmark is missing.
  void print_ratios(const std::string& name, const std::string& base, int width = 14) const {
    const double t = fastest(name), b = fastest(base);
    if (t <= 0.0 || b <= 0.0) {
      std::printf(" %*s", width, "");
      return;
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f (%.2f)", t / b, median(name) / median(base));
    std::printf(" %*s", width, text);
  }

 private:
  std::map<std::string, std::vector<double>> figures_;
};
