// A progress bar on stderr for long renders, shown only on a terminal.
#pragma once

#include <cstdint>

class Progress {
 public:
  // Shown when stderr is a terminal and the work covers more than a few
  // seconds of audio.
  Progress(std::int64_t total, double seconds);
  ~Progress();  // finishes
  void update(std::int64_t done);
  // Ends the bar's line, so that what is printed next starts on a line of its own.
  void finish();

 private:
  std::int64_t total_;
  int shownPercent_ = -1;
  bool shown_;
};
