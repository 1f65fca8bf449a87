// Console output plus a table of ratios at the end. With repetitions, the fastest
// repetition of each benchmark counts: on a shared machine the slower ones measure
// the neighbours.
#pragma once

#include <benchmark/benchmark.h>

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
      if (t <= 0.0) continue;
      const std::string name = r.benchmark_name();
      const auto old = fastest_.find(name);
      if (old == fastest_.end() || t < old->second) fastest_[name] = t;
    }
  }

 protected:
  // The figure compared: by default the adjusted real time of one iteration.
  virtual double measure(const Run& r) const { return r.GetAdjustedRealTime(); }

  // The fastest figure of a benchmark, 0 if it did not run.
  double fastest(const std::string& name) const {
    const auto it = fastest_.find(name);
    return it == fastest_.end() ? 0.0 : it->second;
  }

  // " %w.2f" of t / base, or blanks when either is missing.
  static void print_ratio(double t, double base, int width = 12) {
    if (t <= 0.0 || base <= 0.0)
      std::printf(" %*s", width, "");
    else
      std::printf(" %*.2f", width, t / base);
  }

 private:
  std::map<std::string, double> fastest_;
};
