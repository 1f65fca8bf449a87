#include "cli/plugin.h"

#include <cstring>

#include "abi/constants.h"
#include "abi/result.h"
#include "cli/text.h"
#include "cli/tool_error.h"
#include "host/memory_stream.h"
#include "host/parameter_changes.h"
#include "host/process_block.h"

namespace {

// The host context handed to initialize: it offers no interface, so a module
// that asks for host services learns that this host has none.
Steinberg_tresult SMTG_STDMETHODCALLTYPE noInterface(void*, const Steinberg_TUID, void** obj) {
  *obj = nullptr;
  return Steinberg_kNoInterface;
}
Steinberg_uint32 SMTG_STDMETHODCALLTYPE staticObject(void*) { return 1; }
const Steinberg_FUnknownVtbl hostContextVtbl = {
    .queryInterface = noInterface, .addRef = staticObject, .release = staticObject};
Steinberg_FUnknown hostContext{&hostContextVtbl};

void require(bool ok, const std::string& what) {
  if (!ok) throw ToolError(exitBadBundle, "the plug-in refused " + what);
}

template <typename Interface>
void release(Interface*& object) {
  if (object != nullptr) object->lpVtbl->release(object);
  object = nullptr;
}

}  // namespace

// A refusal midway leaves no destructor to run: close() releases what exists
// before the module's exit runs with the Bundle.
Plugin::Plugin(const Bundle& bundle) {
  try {
    const LoadedModule& module = bundle.module();
    component_ = module.create<Steinberg_Vst_IComponent>(bundle.audioEffect().id, Steinberg_Vst_IComponent_iid);
    require(component_ != nullptr, "to create its audio effect");
    require(component_->lpVtbl->initialize(component_, &hostContext) == Steinberg_kResultOk, "to initialize");
    processor_ = queryAs<Steinberg_Vst_IAudioProcessor>(component_, Steinberg_Vst_IAudioProcessor_iid);
    require(processor_ != nullptr, "the audio processor interface");

    // A single-component effect is its own controller; otherwise the component
    // names its controller's class.
    controller_ = queryAs<Steinberg_Vst_IEditController>(component_, Steinberg_Vst_IEditController_iid);
    if (controller_ == nullptr) {
      Steinberg_UidImage cid{};
      require(component_->lpVtbl->getControllerClassId(component_, cid.bytes) == Steinberg_kResultOk,
              "to name its controller");
      controller_ = module.create<Steinberg_Vst_IEditController>(cid, Steinberg_Vst_IEditController_iid);
      require(controller_ != nullptr, "to create its controller");
      require(controller_->lpVtbl->initialize(controller_, &hostContext) == Steinberg_kResultOk,
              "to initialize its controller");
      separateController_ = true;
      MemoryStream state(saveState());
      controller_->lpVtbl->setComponentState(controller_, state.stream());
    }

    const Steinberg_int32 count = controller_->lpVtbl->getParameterCount(controller_);
    for (Steinberg_int32 i = 0; i < count; ++i) {
      Steinberg_Vst_ParameterInfo info{};
      if (controller_->lpVtbl->getParameterInfo(controller_, i, &info) != Steinberg_kResultOk) continue;
      parameters_.push_back({info.id, utf8Of(info.title), utf8Of(info.shortTitle), utf8Of(info.units), info.stepCount,
                             info.defaultNormalizedValue, info.flags});
    }
  } catch (...) {
    close();
    throw;
  }
}

Plugin::~Plugin() { close(); }

// Raw calls with their answers ignored: nothing is left to report them to.
void Plugin::close() {
  if (started_) {
    processor_->lpVtbl->setProcessing(processor_, 0);
    component_->lpVtbl->setActive(component_, 0);
    started_ = false;
  }
  if (separateController_) controller_->lpVtbl->terminate(controller_);
  release(controller_);
  release(processor_);
  if (component_ != nullptr) component_->lpVtbl->terminate(component_);
  release(component_);
}

const ParameterDescription& Plugin::parameter(std::string_view nameOrId) const {
  const auto id = hexId(nameOrId);
  for (const ParameterDescription& p : parameters_)
    if (id ? p.id == *id : equalsIgnoringCase(p.title, nameOrId)) return p;
  throw ToolError(exitBadInput, "unknown parameter \"" + std::string(nameOrId) + "\"");
}

// The controller answers text beyond the range with a normalized value
// outside [0, 1] or NaN; the processor would limit that to an edge or drop it.
double Plugin::normalizedOf(const ParameterDescription& parameter, std::string_view text) const {
  std::u16string typed = utf16Of(text);
  double normalized = 0;
  if (!isPlainNumber(text, parameter.units) ||
      controller_->lpVtbl->getParamValueByString(controller_, parameter.id, typed.data(), &normalized) !=
          Steinberg_kResultOk ||
      !(normalized >= 0 && normalized <= 1))
    throw ToolError(exitBadInput, "\"" + std::string(text) + "\" is not a value of " + parameter.title);
  return normalized;
}

std::string Plugin::textOf(Steinberg_Vst_ParamID id, double normalized) const {
  Steinberg_String128 text{};
  if (controller_->lpVtbl->getParamStringByValue(controller_, id, normalized, text) != Steinberg_kResultOk) return {};
  return utf8Of(text);
}

std::vector<BusDescription> Plugin::buses(Steinberg_Vst_BusDirection direction) const {
  std::vector<BusDescription> list;
  const Steinberg_int32 count = component_->lpVtbl->getBusCount(component_, Steinberg_Vst_MediaTypes_kAudio, direction);
  for (Steinberg_int32 i = 0; i < count; ++i) {
    Steinberg_Vst_BusInfo info{};
    if (component_->lpVtbl->getBusInfo(component_, Steinberg_Vst_MediaTypes_kAudio, direction, i, &info) ==
        Steinberg_kResultOk)
      list.push_back({utf8Of(info.name), info.channelCount, info.busType, info.flags});
  }
  return list;
}

std::uint32_t Plugin::latency() const { return processor_->lpVtbl->getLatencySamples(processor_); }
std::uint32_t Plugin::tail() const { return processor_->lpVtbl->getTailSamples(processor_); }

void Plugin::loadState(const std::vector<std::uint8_t>& blob) {
  MemoryStream forProcessor(blob);
  if (component_->lpVtbl->setState(component_, forProcessor.stream()) != Steinberg_kResultOk)
    throw ToolError(exitBadInput, "the plug-in refused the state (" + std::to_string(blob.size()) + " bytes)");
  if (separateController_) {
    MemoryStream forController(blob);
    controller_->lpVtbl->setComponentState(controller_, forController.stream());
  }
}

std::vector<std::uint8_t> Plugin::saveState() const {
  MemoryStream stream;
  if (component_->lpVtbl->getState(component_, stream.stream()) != Steinberg_kResultOk)
    throw ToolError(exitBadBundle, "the plug-in did not give its state");
  return stream.bytes;
}

// Processing runs inside activation. A plug-in may leave setProcessing
// unimplemented, so its answer is not checked.
void Plugin::setActive(bool state) {
  if (!state) processor_->lpVtbl->setProcessing(processor_, 0);
  require(component_->lpVtbl->setActive(component_, state ? 1 : 0) == Steinberg_kResultOk, "to change activation");
  if (state) processor_->lpVtbl->setProcessing(processor_, 1);
}

void Plugin::start(double sampleRate, std::int32_t maxBlock, const std::vector<ParameterValue>& values) {
  Steinberg_Vst_SpeakerArrangement mono = Steinberg_Vst_SpeakerArr_kMono;
  require(processor_->lpVtbl->setBusArrangements(processor_, &mono, 1, &mono, 1) == Steinberg_kResultOk,
          "a mono input and output");
  for (Steinberg_Vst_BusDirection dir : {Steinberg_Vst_BusDirections_kInput, Steinberg_Vst_BusDirections_kOutput})
    component_->lpVtbl->activateBus(component_, Steinberg_Vst_MediaTypes_kAudio, dir, 0, 1);
  Steinberg_Vst_ProcessSetup setup{Steinberg_Vst_ProcessModes_kOffline, Steinberg_Vst_SymbolicSampleSizes_kSample32,
                                   maxBlock, sampleRate};
  require(processor_->lpVtbl->setupProcessing(processor_, &setup) == Steinberg_kResultOk,
          "the processing setup (" + std::to_string(sampleRate) + " Hz)");
  setActive(true);
  started_ = true;
  // Values in force from the first sample, not glided into: they reach the
  // processor as changes at offset 0 of an empty block (a loaded state with
  // them), and a new activation then resets the effect onto the values it
  // holds, as an offline export does after its values have arrived.
  ScriptedChanges changes;
  for (const auto& [id, normalized] : values) changes.add(id, {{0, normalized}});
  process(nullptr, nullptr, 0, &changes);
  setActive(false);
  setActive(true);
}

void Plugin::process(const float* input, float* output, std::int32_t samples,
                     Steinberg_Vst_IParameterChanges* changes) {
  MonoBlock block(std::vector<float>(input, input + samples), changes);
  block.data.processMode = Steinberg_Vst_ProcessModes_kOffline;
  processor_->lpVtbl->process(processor_, block.get());
  if (samples > 0) std::memcpy(output, block.output.data(), sizeof(float) * samples);
}

void Plugin::stop() {
  setActive(false);
  started_ = false;
}
