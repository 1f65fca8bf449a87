// One instance of a bundle's audioProcessor effect as a host drives it: the processor
// through IComponent and IAudioProcessor and, once connected, its edit
// controller. Every call goes through the ABI and gives back the plug-in's own
// answer, so that the caller (a test, a fuzzer, a benchmark or quorvel-host)
// decides what a refusal means.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "abi/constants.h"
#include "abi/icomponent.h"
#include "abi/icontroller.h"
#include "host/host_context.h"
#include "host/loaded_module.h"
#include "host/process_block.h"

namespace vst3host {

struct ParameterDescription {
  Steinberg_Vst_ParamID id = 0;
  std::string title;
  std::string shortTitle;
  std::string units;
  std::int32_t stepCount = 0;
  double defaultNormalized = 0;
  std::int32_t flags = 0;
};

struct BusDescription {
  std::string name;
  std::int32_t channelCount = 0;
  std::int32_t busType = 0;
  std::uint32_t flags = 0;
};

// A parameter value as the processor receives it: the ID and a normalized value.
using ParameterValue = std::pair<Steinberg_Vst_ParamID, double>;

// How the processor is set up: setupProcessing's record, less the sample size,
// which is always 32-bit. The rate and the largest block are the caller's.
struct ProcessingSetup {
  double sampleRate = 0;
  std::int32_t maxBlock = 0;
  std::int32_t mode = Steinberg_Vst_ProcessModes_kRealtime;
};

class Instance {
 public:
  // The processor of the given class, created through the module's factory
  // and not yet initialized; created() tells whether the module gave both
  // interfaces.
  Instance(const LoadedModule& module, const Steinberg_UidImage& processorClass);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  bool created() const { return processor != nullptr && audioProcessor != nullptr; }

  // The processor's calls, one each; activateBus acts on an audio bus, the
  // first unless told.
  Steinberg_tresult initialize();
  Steinberg_tresult activateBus(Steinberg_Vst_BusDirection direction, Steinberg_TBool state, Steinberg_int32 index = 0);
  Steinberg_tresult setArrangements(std::vector<Steinberg_Vst_SpeakerArrangement> inputs,
                                    std::vector<Steinberg_Vst_SpeakerArrangement> outputs);
  Steinberg_tresult setup(const ProcessingSetup& setup);
  // Processing runs inside activation: setProcessing follows setActive(true)
  // and precedes setActive(false). A processor may leave setProcessing
  // unimplemented, so its answer does not count.
  Steinberg_tresult setActive(bool state);
  Steinberg_tresult process(MonoBlock& block) { return process(*block.get()); }
  Steinberg_tresult process(AudioBlock& block) { return process(*block.get()); }
  Steinberg_tresult process(Steinberg_Vst_ProcessData& data);

  // A host's ordinary way to the first block: initialize (unless done), each
  // audio bus in the arrangement the processor offers for it and switched on,
  // setup and activation. kResultOk, or the first refusal.
  Steinberg_tresult start(const ProcessingSetup& processing);

  // The processor's state: setState (and, with a controller connected,
  // setComponentState, whose answer does not count), and getState.
  Steinberg_tresult restore(const std::vector<std::uint8_t>& blob);
  Steinberg_tresult save(std::vector<std::uint8_t>& blob) const;

  // Values in force from the first sample, with nothing gliding in: a state
  // restored, or values sent at offset 0 of an empty block, then taken in by
  // that block and made current by a new activation.
  Steinberg_tresult settleAt(const std::vector<std::uint8_t>& blob);
  Steinberg_tresult settleAt(const std::vector<ParameterValue>& values);

  std::vector<BusDescription> buses(Steinberg_Vst_BusDirection direction) const;
  // Each audio bus's channel count, for an AudioBlock that fits the processor.
  std::vector<std::int32_t> channelWidths(Steinberg_Vst_BusDirection direction) const;
  // Each audio bus's arrangement as getBusArrangement gives it (0 where refused).
  std::vector<Steinberg_Vst_SpeakerArrangement> arrangements(Steinberg_Vst_BusDirection direction) const;
  std::uint32_t latency() const;
  std::uint32_t tail() const;

  // The edit controller: the processor itself when it offers IEditController,
  // otherwise a new object of the class the processor names, initialized and
  // handed the processor's state. kResultOk, or the first refusal.
  Steinberg_tresult connectController();
  // What the controller says of its parameters and their values.
  std::vector<ParameterDescription> parameters() const;
  std::string textOf(Steinberg_Vst_ParamID id, double normalized) const;
  Steinberg_tresult normalizedOf(Steinberg_Vst_ParamID id, const std::u16string& text, double& normalized) const;
  double plainToNormalized(Steinberg_Vst_ParamID id, double plain) const;
  // The value the controller holds, and a value set on it, as a host's
  // editor does; the processor hears of it only through process.
  double valueOf(Steinberg_Vst_ParamID id) const;
  Steinberg_tresult edit(Steinberg_Vst_ParamID id, double normalized);

  // Deactivation while active, then terminate on the controller (when it is
  // an object of its own) and on the processor, once after each initialize.
  // kResultOk, or the first refusal.
  Steinberg_tresult terminate();

  // The end of the instance, as a host ends it: terminate (unless done) and
  // the release of every reference held. True when each object's last release
  // answered 0. The destructor does it unless done.
  bool close();

  HostContext context;
  Steinberg_Vst_IComponent* processor = nullptr;
  Steinberg_Vst_IAudioProcessor* audioProcessor = nullptr;
  Steinberg_Vst_IEditController* controller = nullptr;

 private:
  // A block of no samples over the processor's buses.
  AudioBlock emptyBlock(Steinberg_Vst_IParameterChanges* changes = nullptr) const;

  const LoadedModule& module_;
  bool initialized_ = false;
  bool active_ = false;
  bool separateController_ = false;
  bool terminated_ = false;
  bool closed_ = false;
};

}  // namespace vst3host
