// A single-object gain plug-in driven through the host library: loaded,
// created, set up, activated, one block run with the gain applied, and its
// state saved from one instance and restored into another.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "abi/result.h"
#include "host/factory_info.h"
#include "host/instance.h"
#include "host/parameter_changes.h"
#include "host/process_block.h"
#include "host/signal.h"

using namespace vst3host;

constexpr Steinberg_Vst_ParamID gainId = 7;  // the plug-in's own
int passed = 0, failed = 0;
void check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  ++(ok ? passed : failed);
}

// One block over the processor's buses; whether every output sample is input × gain.
bool appliesGain(Instance& instance, float gain, Steinberg_Vst_IParameterChanges* changes = nullptr) {
  AudioBlock block(instance.channelWidths(Steinberg_Vst_BusDirections_kInput),
                   instance.channelWidths(Steinberg_Vst_BusDirections_kOutput), 256, changes);
  const std::vector<float> in = noise(256, 7);
  std::copy(in.begin(), in.end(), block.input(0, 0).begin());
  if (instance.process(block) != Steinberg_kResultOk) return false;
  for (std::size_t i = 0; i < in.size(); ++i)
    if (block.output(0, 0)[i] != in[i] * gain) return false;
  return true;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const LoadedModule module(argv[1]);
  const FactoryDescription factory = describeFactory(module.factory());
  const ClassDescription* effect = processorClassOf(factory);
  if (effect == nullptr) return 2;
  Instance first(module, effect->id), second(module, effect->id);
  check(first.created() && second.created(), "created");
  check(first.start({44100, 256}) == Steinberg_kResultOk, "set up and activated");
  check(appliesGain(first, 0.5f), "the default gain applied");
  ScriptedChanges changes;
  changes.add(gainId, {{0, 0.25}});
  check(appliesGain(first, 0.25f, changes.changes()), "a new gain from the block's first sample");
  std::vector<std::uint8_t> state;
  check(first.save(state) == Steinberg_kResultOk && second.restore(state) == Steinberg_kResultOk,
        "state saved, restored");
  check(second.start({96000, 256}) == Steinberg_kResultOk && appliesGain(second, 0.25f), "the restored gain applied");
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
