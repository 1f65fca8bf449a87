// A progress bar on stderr for long renders, shown only on a terminal.
#pragma once

#include <cstdint>

class Progress {
 public:
  // Shown when stderr is a terminal and the work covers more than a few
  // seconds of audio.
  Progress(std::int64_t total, double seconds);
  ~Progress();
  void update(std::int64_t done);

 private:
  std::int64_t total_;
  int shownPercent_ = -1;
  bool shown_;
};
