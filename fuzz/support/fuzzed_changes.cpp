/*
 * Turns fuzzer bytes into parameter change queues for a block. Each round adds either an empty
 * slot or a queue with up to three points, and a last draw may make the reported count disagree
 * with the slots added.
 */
#include "fuzzed_changes.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "contract/quorvel_contract.h"

using namespace vst3host;

using namespace quorvel;

double fuzzedNormalized(FuzzedDataProvider& in) {
  // Only this table brings infinities and NaN: ConsumeFloatingPoint stays between the lowest and
  // the highest finite double.
  constexpr double specials[] = {0,
                                 1,
                                 0.5,
                                 -0.5,
                                 1.5,
                                 -1e300,
                                 1e300,
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
  return in.ConsumeBool() ? in.PickValueInArray(specials) : in.ConsumeFloatingPoint<double>();
}

void addFuzzedChanges(FuzzedDataProvider& in, ScriptedChanges& changes) {
  for (int q = in.ConsumeIntegralInRange(0, 4); q > 0; --q) {
    if (in.ConsumeIntegralInRange(0, 7) == 0) {
      changes.addEmptySlot();
      continue;
    }
    const Steinberg_Vst_ParamID id =
        in.ConsumeBool() ? in.PickValueInArray(parameterIds) : in.ConsumeIntegral<std::uint32_t>();
    // Points stay in the order drawn, so offsets may run backwards or repeat.
    std::vector<std::pair<std::int32_t, double>> points;
    for (int p = in.ConsumeIntegralInRange(0, 3); p > 0; --p) {
      constexpr std::int32_t offsets[] = {
          0, 1, -1, 31, 4096, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
      const std::int32_t offset = in.ConsumeBool() ? in.PickValueInArray(offsets) : in.ConsumeIntegral<std::int32_t>();
      points.emplace_back(offset, fuzzedNormalized(in));
    }
    changes.add(id, std::move(points)).failGetPoint = in.ConsumeIntegralInRange(0, 7) == 0;
  }
  // An override of 8 over 2 slots claims 6 that were never added; -3 claims a negative count.
  if (in.ConsumeIntegralInRange(0, 5) == 0) changes.countOverride = in.ConsumeIntegralInRange(-3, 8);
}
