/*
 * Draws a bar on stderr that rewrites its own line through "\r", from the count of work done so
 * far, until finish() ends the line and hides it.
 */
#include "cli/progress.h"

#include <unistd.h>

#include <cstdio>

namespace {
constexpr double shortestShown = 5;  // seconds of audio
constexpr int barWidth = 40;
}  // namespace

Progress::Progress(std::int64_t total, double seconds)
    : total_(total), shown_(total > 0 && seconds > shortestShown && isatty(STDERR_FILENO) == 1) {}

void Progress::update(std::int64_t done) {
  if (!shown_) return;
  const int percent = static_cast<int>(100 * done / total_);
  // Redraws only when the whole percentage changes, however often blocks report.
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  // 50% fills 20 of the 40 columns; spaces pad the rest.
  const int filled = percent * barWidth / 100;
  std::fprintf(stderr, "\r[%.*s%*s] %3d%%", filled, "========================================", barWidth - filled, "",
               percent);
  std::fflush(stderr);
}

void Progress::finish() {
  if (shown_ && shownPercent_ >= 0) std::fputs("\n", stderr);
  shown_ = false;
}

Progress::~Progress() { finish(); }
