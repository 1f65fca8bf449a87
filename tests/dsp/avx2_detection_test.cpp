// zk_avx2_available asks the CPU itself; the compiler runtime's CPU model is a
// reading of the same bits made independently, where the runtime has one.
#include <gtest/gtest.h>

#include "dsp/lanes_avx2.h"

namespace {

TEST(Avx2Detection, AgreesWithTheCompilerRuntime) {
#if defined(__APPLE__)
  GTEST_SKIP() << "the compiler runtime on macOS need not have the CPU model";
#else
  EXPECT_EQ(zk_avx2_available(), __builtin_cpu_supports("avx2") != 0);
#endif
}

// The audio path asks on every block: only the first call may reach cpuid.
TEST(Avx2Detection, KeepsTheFirstAnswer) {
  const bool first = zk_avx2_available();
  EXPECT_EQ(zk_avx2_answer.load(), first ? 1 : 0);
  EXPECT_EQ(zk_avx2_available(), first);
}

}  // namespace
