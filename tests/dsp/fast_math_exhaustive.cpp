// Every input bit pattern through each lane-wise fast-math routine against the scalar
// definition, with the FPU's flush modes as given (ftz: flush-to-zero and
// denormals-are-zero on x86-64, FZ on AArch64). Usage: dsp_fast_math_exhaustive [threads] [ftz]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "abi/fpu_modes.h"
#include "lanes_check.h"

namespace {

// 2^32 does not fit in 32 bits, so counts of patterns are 64-bit.
constexpr std::uint64_t all_patterns = std::uint64_t{1} << 32;

// Gives each thread one contiguous share of the patterns, routine by routine, and returns true
// only if no share held a mismatch.
bool check_all(const char* set, lanes_scanner scan, unsigned threads, bool ftz) {
  bool ok = true;
  for (const lanes_routine& r : lanes_routines) {
    const auto start = std::chrono::steady_clock::now();
    // Counts threads that met a mismatch, not mismatching inputs, as a scan stops at its first
    // one.
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    // Exact because threads is a power of two: 4 threads get 2^30 patterns each, starting at 0,
    // 0x40000000 and so on.
    const std::uint64_t share = all_patterns / threads;
    for (unsigned t = 0; t < threads; ++t)
      workers.emplace_back([&r, &failures, set, scan, t, share, ftz] {
        // The control register belongs to the thread, so it is set in the worker.
        if (ftz) fpuControlWrite(fpuControlRead() | fpuFlushModes);
        const auto first = static_cast<std::uint32_t>(t * share);
        const lanes_mismatch m = scan(r, first, 1u, share);
        if (!m.found) return;
        ++failures;
        std::printf("%s %s: input 0x%08X gives 0x%08X, scalar 0x%08X\n", set, r.name, static_cast<unsigned>(m.input),
                    static_cast<unsigned>(m.lanes), static_cast<unsigned>(m.scalar));
      });
    // The workers hold references to failures and r, so they must end before either is read or
    // goes away.
    for (std::thread& w : workers) w.join();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s %-10s %s  %.1f s\n", set, r.name, failures == 0 ? "all 2^32 equal" : "MISMATCH", s);
    ok = ok && failures == 0;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 1u;
  const bool ftz = argc > 2 && std::strcmp(argv[2], "ftz") == 0;
  // Also rejects text that is not a number, which atoi turns into 0.
  if (threads == 0 || (threads & (threads - 1)) != 0) {
    std::fprintf(stderr, "threads must be a power of two\n");
    return 2;
  }
  std::printf("flush modes %s, %u threads\n", ftz ? "on" : "off", threads);
  bool ok = true;
  for (const lanes_set& set : lanes_sets) {
    // A set this processor lacks is reported but does not fail the run.
    if (set.available())
      ok = check_all(set.name, set.scan, threads, ftz) && ok;
    else
      std::printf("%s: not on this processor, not checked\n", set.name);
  }
  return ok ? 0 : 1;
}
