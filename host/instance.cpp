/*
 * Drives one audio effect of a loaded module through its life as a VST 3 host does: create,
 * initialize, set up buses, activate, process, terminate, release. The calls go through the
 * effect's method tables, and their result codes go back to the caller. start() strings the set-up
 * steps together in the order the effect needs, and the two settleAt() forms bring a state or
 * parameter values into the processor with a block of no samples. A controller is optional and
 * joins through connectController(). The flags initialized_, active_, terminated_,
 * separateController_ and closed_ record how far the effect has come, so that terminate() and
 * close() undo just that.
 */
#include "host/instance.h"

#include "abi/result.h"
#include "host/memory_stream.h"
#include "host/parameter_changes.h"
#include "host/utf16_text.h"

namespace vst3host {

namespace {

// The count left after the release, or 0 where nothing was held.
template <typename Interface>
Steinberg_uint32 release(Interface*& object) {
  if (object == nullptr) return 0;
  // The count is what the object itself reports. The caller's pointer is cleared afterwards, so
  // releasing it a second time touches nothing and yields 0.
  const Steinberg_uint32 count = object->lpVtbl->release(object);
  object = nullptr;
  return count;
}

}  // namespace

// processor stays null where the module cannot create the class, and audioProcessor is then not
// asked for; callers must check both before use. The module has to outlive the instance, since its
// destructor unloads the code behind these pointers.
Instance::Instance(const LoadedModule& module, const Steinberg_UidImage& processorClass) : module_(module) {
  processor = module.create<Steinberg_Vst_IComponent>(processorClass, Steinberg_Vst_IComponent_iid);
  if (processor != nullptr)
    audioProcessor = queryAs<Steinberg_Vst_IAudioProcessor>(processor, Steinberg_Vst_IAudioProcessor_iid);
}

// After an explicit close() this does nothing. Without one, the answer whether all references were
// given back is lost here.
Instance::~Instance() { close(); }

// Success clears terminated_ as well, so an effect initialized again after terminate() is also
// terminated again.
Steinberg_tresult Instance::initialize() {
  const Steinberg_tresult result = processor->lpVtbl->initialize(processor, &context);
  if (result == Steinberg_kResultOk) {
    initialized_ = true;
    terminated_ = false;
  }
  return result;
}

Steinberg_tresult Instance::activateBus(Steinberg_Vst_BusDirection direction, Steinberg_TBool state,
                                        Steinberg_int32 index) {
  return processor->lpVtbl->activateBus(processor, Steinberg_Vst_MediaTypes_kAudio, direction, index, state);
}

// The vectors are copies because the effect's method takes mutable pointers. Element i belongs to
// audio bus i of its direction.
Steinberg_tresult Instance::setArrangements(std::vector<Steinberg_Vst_SpeakerArrangement> inputs,
                                            std::vector<Steinberg_Vst_SpeakerArrangement> outputs) {
  return audioProcessor->lpVtbl->setBusArrangements(audioProcessor, inputs.data(),
                                                    static_cast<Steinberg_int32>(inputs.size()), outputs.data(),
                                                    static_cast<Steinberg_int32>(outputs.size()));
}

// Samples are 32-bit floats here, whatever the mode. VST 3 wants this call while the effect is
// inactive, which is why start() makes it before setActive(true).
Steinberg_tresult Instance::setup(const ProcessingSetup& setup) {
  Steinberg_Vst_ProcessSetup record{setup.mode, Steinberg_Vst_SymbolicSampleSizes_kSample32, setup.maxBlock,
                                    setup.sampleRate};
  return audioProcessor->lpVtbl->setupProcessing(audioProcessor, &record);
}

// Processing is switched off before deactivation and on after activation, so the effect sees
// setProcessing only while it is active. active_ changes only when the effect accepts the call,
// and the answers of setProcessing are not looked at.
Steinberg_tresult Instance::setActive(bool state) {
  if (!state && active_) audioProcessor->lpVtbl->setProcessing(audioProcessor, 0);
  const Steinberg_tresult result = processor->lpVtbl->setActive(processor, state ? 1 : 0);
  if (result == Steinberg_kResultOk) active_ = state;
  if (state && active_) audioProcessor->lpVtbl->setProcessing(audioProcessor, 1);
  return result;
}

Steinberg_tresult Instance::process(Steinberg_Vst_ProcessData& data) {
  return audioProcessor->lpVtbl->process(audioProcessor, &data);
}

// The first refusal stops the later steps and is what the caller gets. An instance already
// initialized skips that step, so parameters can be edited between initialize() and start().
Steinberg_tresult Instance::start(const ProcessingSetup& processing) {
  Steinberg_tresult result = initialized_ ? Steinberg_kResultOk : initialize();
  // The effect is offered the arrangements it reports itself, so this confirms its defaults rather
  // than choosing a layout.
  if (result == Steinberg_kResultOk)
    result = setArrangements(arrangements(Steinberg_Vst_BusDirections_kInput),
                             arrangements(Steinberg_Vst_BusDirections_kOutput));
  for (const Steinberg_Vst_BusDirection direction :
       {Steinberg_Vst_BusDirections_kInput, Steinberg_Vst_BusDirections_kOutput}) {
    const auto count = static_cast<Steinberg_int32>(buses(direction).size());
    // With one input and one output bus this makes two calls, both with index 0: first the input,
    // then the output.
    for (Steinberg_int32 i = 0; i < count && result == Steinberg_kResultOk; ++i) result = activateBus(direction, 1, i);
  }
  if (result == Steinberg_kResultOk) result = setup(processing);
  if (result == Steinberg_kResultOk) result = setActive(true);
  return result;
}

// A processor that refuses the state leaves the controller untouched. A controller living in the
// same object as the processor has already read the state through setState, so only a separate one
// is told.
Steinberg_tresult Instance::restore(const std::vector<std::uint8_t>& blob) {
  MemoryStream forProcessor(blob);
  const Steinberg_tresult result = processor->lpVtbl->setState(processor, forProcessor.stream());
  if (result == Steinberg_kResultOk && separateController_) {
    // A second stream is needed because reading has moved the position of the first one.
    MemoryStream forController(blob);
    controller->lpVtbl->setComponentState(controller, forController.stream());
  }
  return result;
}

// blob is replaced even when the effect refuses, with whatever it wrote until then, so the result
// must be checked before the bytes are used. The effect may use the stream only during the call,
// as it lives on this stack.
Steinberg_tresult Instance::save(std::vector<std::uint8_t>& blob) const {
  MemoryStream stream;
  const Steinberg_tresult result = processor->lpVtbl->getState(processor, stream.stream());
  blob = std::move(stream.bytes);
  return result;
}

// The block has the channel layout the effect reports but no samples, so processing it passes on
// changes without producing sound.
AudioBlock Instance::emptyBlock(Steinberg_Vst_IParameterChanges* changes) const {
  return AudioBlock(channelWidths(Steinberg_Vst_BusDirections_kInput),
                    channelWidths(Steinberg_Vst_BusDirections_kOutput), 0, changes);
}

// The order is state, empty block, activation, and a refusal at one step skips the rest. The empty
// block is built even after a refused restore but is then not processed.
Steinberg_tresult Instance::settleAt(const std::vector<std::uint8_t>& blob) {
  Steinberg_tresult result = restore(blob);
  AudioBlock empty = emptyBlock();
  if (result == Steinberg_kResultOk) result = process(empty);
  if (result == Steinberg_kResultOk) result = setActive(true);
  return result;
}

// A new activation resets the effect onto the values it holds, as an offline
// export does after its values have arrived.
Steinberg_tresult Instance::settleAt(const std::vector<ParameterValue>& values) {
  ScriptedChanges changes;
  // A value becomes a queue with a single point at sample offset 0, so {id 7, 0.5} arrives as
  // queue 7 with the point (0, 0.5). An id given twice gets two queues, in the order given.
  for (const auto& [id, normalized] : values) changes.add(id, {{0, normalized}});
  // The block only points to the changes, which therefore have to live until process() has
  // returned.
  AudioBlock empty = emptyBlock(changes.changes());
  Steinberg_tresult result = process(empty);
  if (result == Steinberg_kResultOk) result = setActive(false);
  if (result == Steinberg_kResultOk) result = setActive(true);
  return result;
}

// A bus whose info is refused is left out, so a position in the list equals the bus index only if
// the effect answered for all before it.
std::vector<BusDescription> Instance::buses(Steinberg_Vst_BusDirection direction) const {
  std::vector<BusDescription> list;
  const Steinberg_int32 count = processor->lpVtbl->getBusCount(processor, Steinberg_Vst_MediaTypes_kAudio, direction);
  for (Steinberg_int32 i = 0; i < count; ++i) {
    Steinberg_Vst_BusInfo info{};
    if (processor->lpVtbl->getBusInfo(processor, Steinberg_Vst_MediaTypes_kAudio, direction, i, &info) ==
        Steinberg_kResultOk)
      list.push_back({utf8Of(info.name), info.channelCount, info.busType, info.flags});
  }
  return list;
}

std::vector<std::int32_t> Instance::channelWidths(Steinberg_Vst_BusDirection direction) const {
  std::vector<std::int32_t> widths;
  for (const BusDescription& bus : buses(direction)) widths.push_back(bus.channelCount);
  return widths;
}

// Unlike buses(), this keeps a place for a bus that gives no answer, as setBusArrangements matches
// by position: with three buses and the second refused, the list is {first, 0, third}.
std::vector<Steinberg_Vst_SpeakerArrangement> Instance::arrangements(Steinberg_Vst_BusDirection direction) const {
  std::vector<Steinberg_Vst_SpeakerArrangement> list;
  const Steinberg_int32 count = processor->lpVtbl->getBusCount(processor, Steinberg_Vst_MediaTypes_kAudio, direction);
  for (Steinberg_int32 i = 0; i < count; ++i) {
    Steinberg_Vst_SpeakerArrangement arrangement = 0;
    if (audioProcessor->lpVtbl->getBusArrangement(audioProcessor, direction, i, &arrangement) != Steinberg_kResultOk)
      arrangement = 0;
    list.push_back(arrangement);
  }
  return list;
}

std::uint32_t Instance::latency() const { return audioProcessor->lpVtbl->getLatencySamples(audioProcessor); }
std::uint32_t Instance::tail() const { return audioProcessor->lpVtbl->getTailSamples(audioProcessor); }

// Finds the controller in one of two forms: as a further interface of the processor object, or as
// a class of its own named by the processor. The first form shares the processor's initialization
// and state, so it needs neither here, and separateController_ stays unset to keep terminate()
// from ending the same object twice.
Steinberg_tresult Instance::connectController() {
  controller = queryAs<Steinberg_Vst_IEditController>(processor, Steinberg_Vst_IEditController_iid);
  if (controller != nullptr) return Steinberg_kResultOk;
  Steinberg_UidImage cid{};
  Steinberg_tresult result = processor->lpVtbl->getControllerClassId(processor, cid.bytes);
  if (result != Steinberg_kResultOk) return result;
  controller = module_.create<Steinberg_Vst_IEditController>(cid, Steinberg_Vst_IEditController_iid);
  if (controller == nullptr) return Steinberg_kNoInterface;
  // Set before initialize is tried, so that terminate() and close() take care of the controller
  // even if it refuses.
  separateController_ = true;
  result = controller->lpVtbl->initialize(controller, &context);
  if (result != Steinberg_kResultOk) return result;
  // A new controller shows its defaults until it learns the processor's state, so the current
  // state is saved and handed over. Whether the controller accepts it does not change the result.
  std::vector<std::uint8_t> blob;
  result = save(blob);
  if (result != Steinberg_kResultOk) return result;
  MemoryStream state(blob);
  controller->lpVtbl->setComponentState(controller, state.stream());
  return Steinberg_kResultOk;
}

// Like the parameter methods after it, this uses controller without a check, so a controller must
// be connected first. Parameters whose info is refused are skipped, and the stable key to one is
// its id, not its place in the list.
std::vector<ParameterDescription> Instance::parameters() const {
  std::vector<ParameterDescription> list;
  const Steinberg_int32 count = controller->lpVtbl->getParameterCount(controller);
  for (Steinberg_int32 i = 0; i < count; ++i) {
    Steinberg_Vst_ParameterInfo info{};
    if (controller->lpVtbl->getParameterInfo(controller, i, &info) != Steinberg_kResultOk) continue;
    list.push_back({info.id, utf8Of(info.title), utf8Of(info.shortTitle), utf8Of(info.units), info.stepCount,
                    info.defaultNormalizedValue, info.flags});
  }
  return list;
}

// An empty text can mean a refusal as well as a value the controller shows as nothing.
std::string Instance::textOf(Steinberg_Vst_ParamID id, double normalized) const {
  Steinberg_String128 text{};
  if (controller->lpVtbl->getParamStringByValue(controller, id, normalized, text) != Steinberg_kResultOk) return {};
  return utf8Of(text);
}

Steinberg_tresult Instance::normalizedOf(Steinberg_Vst_ParamID id, const std::u16string& text,
                                         double& normalized) const {
  std::u16string typed = text;  // the method takes a mutable pointer
  return controller->lpVtbl->getParamValueByString(controller, id, typed.data(), &normalized);
}

double Instance::plainToNormalized(Steinberg_Vst_ParamID id, double plain) const {
  return controller->lpVtbl->plainParamToNormalized(controller, id, plain);
}

double Instance::valueOf(Steinberg_Vst_ParamID id) const {
  return controller->lpVtbl->getParamNormalized(controller, id);
}

// This reaches the controller alone. The processor learns of the value only through parameter
// changes in a block, as settleAt() sends them.
Steinberg_tresult Instance::edit(Steinberg_Vst_ParamID id, double normalized) {
  return controller->lpVtbl->setParamNormalized(controller, id, normalized);
}

// A repeated call answers kResultOk without reaching the effect. The effect is deactivated first,
// then a separate controller ends, then the processor. All steps run even if one is refused, and
// the first refusal from the two terminate calls is the answer.
Steinberg_tresult Instance::terminate() {
  if (terminated_) return Steinberg_kResultOk;
  terminated_ = true;
  initialized_ = false;
  if (active_) setActive(false);
  Steinberg_tresult result = Steinberg_kResultOk;
  if (separateController_) result = controller->lpVtbl->terminate(controller);
  if (processor != nullptr) {
    const Steinberg_tresult processorAnswer = processor->lpVtbl->terminate(processor);
    if (result == Steinberg_kResultOk) result = processorAnswer;
  }
  return result;
}

// The answers of terminate are the caller's to ask for; only the releases
// count here, as nothing is left to report them to.
bool Instance::close() {
  if (closed_) return true;
  closed_ = true;
  terminate();
  bool released = true;
  // A separate controller is an object of its own and must reach 0 here. One that is part of the
  // processor cannot yet, because the processor's references are still held: with three references
  // in all, the releases yield 2, 1 and 0, and only the last is judged.
  if (separateController_) {
    released = release(controller) == 0;
  } else {
    release(controller);
  }
  release(audioProcessor);
  return release(processor) == 0 && released;
}

}  // namespace vst3host
