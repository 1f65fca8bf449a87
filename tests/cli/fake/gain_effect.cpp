// A second plug-in, nothing like ours: another class and vendor, one
// object that is its own controller, a gain and an 8-byte state. Just enough
// of the ABI, and of the order a host calls it in, for quorvel-host to list,
// render and save presets of it.
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "abi/constants.h"
#include "abi/icomponent.h"
#include "abi/icontroller.h"
#include "abi/ihost.h"
#include "abi/result.h"
#include "fake_factory.h"

namespace {

// Used twice: gainClasses lists it, and createGainEffect compares a host's request with it. An
// instance can be had only while the two agree.
const Steinberg_UidImage gainClass = Steinberg_inlineUid(0xFA4E0001, 0x6A1B4C2D, 0x9E3F5A7B, 0x0C1D2E3F);
// Differs from the parameter's index, which is 0, so a host that passes an index where an ID
// belongs is refused.
constexpr Steinberg_Vst_ParamID gainId = 7;
constexpr double defaultGain = 0.5;
// The size of a double, which is all the state holds.
constexpr Steinberg_int32 stateSize = 8;

// One record, three interfaces: a host reaches the same object from each.
struct GainEffect {
  // Must stay the first member: fromComponent casts the interface pointer straight to the record,
  // with no offset.
  Steinberg_Vst_IComponent processor;
  Steinberg_Vst_IAudioProcessor audioProcessor;
  Steinberg_Vst_IEditController controller;
  // One count for all three interfaces. The record lives until the last reference to any of them
  // is gone.
  Steinberg_uint32 references;
  // Shared by sound, state and controller. It stays within 0 to 1, since each place that writes it
  // from outside checks the range first.
  double gain;
};

GainEffect* fromComponent(void* self) { return static_cast<GainEffect*>(self); }
// A host holds the address of the audioProcessor member, so the member's offset is taken off to
// get back to the record's start. fromController does the same for its own member.
GainEffect* fromAudio(void* self) {
  return reinterpret_cast<GainEffect*>(static_cast<char*>(self) - offsetof(GainEffect, audioProcessor));
}
GainEffect* fromController(void* self) {
  return reinterpret_cast<GainEffect*>(static_cast<char*>(self) - offsetof(GainEffect, controller));
}

// Copies up to and including the terminating zero and checks no size, so the target must have
// room. The texts used here stay under 64 characters, and the targets are 128 long.
void copyText(Steinberg_char16* to, const char* from) {
  while ((*to++ = static_cast<Steinberg_char16>(*from++)) != 0) {
  }
}

// IUnknown on the shared record.

Steinberg_tresult query(GainEffect* e, const Steinberg_TUID iid, void** obj) {
  // FUnknown gives the same pointer whichever interface is asked, as COM rules demand, so a host
  // can compare two pointers to see whether they belong to one object. IPluginBase, a base of both
  // component and controller, goes to the component.
  if (uidEqual(iid, Steinberg_FUnknown_iid) || uidEqual(iid, Steinberg_IPluginBase_iid) ||
      uidEqual(iid, Steinberg_Vst_IComponent_iid))
    *obj = &e->processor;
  else if (uidEqual(iid, Steinberg_Vst_IAudioProcessor_iid))
    *obj = &e->audioProcessor;
  else if (uidEqual(iid, Steinberg_Vst_IEditController_iid))
    *obj = &e->controller;
  else {
    *obj = nullptr;
    // Returns before the count goes up: a refused request gives the host nothing to release.
    return Steinberg_kNoInterface;
  }
  ++e->references;
  return Steinberg_kResultOk;
}
Steinberg_uint32 addRef(GainEffect* e) { return ++e->references; }
// The new count is kept in a local because the record may be gone by the return. std::free matches
// the calloc in createGainEffect.
Steinberg_uint32 release(GainEffect* e) {
  const Steinberg_uint32 left = --e->references;
  if (left == 0) std::free(e);
  return left;
}

// The IUnknown methods of each interface, reaching the record through from.
template <GainEffect* (*from)(void*)>
Steinberg_tresult SMTG_STDMETHODCALLTYPE queryVia(void* self, const Steinberg_TUID iid, void** obj) {
  // from is a template argument, so each interface gets a plain function of its own that fits a C
  // table and knows how to find the record from its self.
  return query(from(self), iid, obj);
}
template <GainEffect* (*from)(void*)>
Steinberg_uint32 SMTG_STDMETHODCALLTYPE addRefVia(void* self) {
  return addRef(from(self));
}
template <GainEffect* (*from)(void*)>
Steinberg_uint32 SMTG_STDMETHODCALLTYPE releaseVia(void* self) {
  return release(from(self));
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE nothingToDo(void*) { return Steinberg_kResultOk; }
// Reached through both the component and the controller, so one object may see it twice. It keeps
// nothing, so that makes no difference.
Steinberg_tresult SMTG_STDMETHODCALLTYPE initialize(void*, Steinberg_FUnknown*) { return Steinberg_kResultOk; }
Steinberg_tresult SMTG_STDMETHODCALLTYPE notImplementedStream(void*, Steinberg_IBStream*) {
  return Steinberg_kNotImplemented;
}

// IComponent

// No controller class: the processor is its own.
Steinberg_tresult SMTG_STDMETHODCALLTYPE getControllerClassId(void*, Steinberg_TUID) { return Steinberg_kResultFalse; }
Steinberg_tresult SMTG_STDMETHODCALLTYPE setIoMode(void*, Steinberg_Vst_IoMode) { return Steinberg_kNotImplemented; }
// The direction is not looked at: there is one audio bus each way and no event bus.
Steinberg_int32 SMTG_STDMETHODCALLTYPE getBusCount(void*, Steinberg_Vst_MediaType type, Steinberg_Vst_BusDirection) {
  return type == Steinberg_Vst_MediaTypes_kAudio ? 1 : 0;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE getBusInfo(void*, Steinberg_Vst_MediaType type, Steinberg_Vst_BusDirection dir,
                                                    Steinberg_int32 index, Steinberg_Vst_BusInfo* bus) {
  if (type != Steinberg_Vst_MediaTypes_kAudio || index != 0) return Steinberg_kInvalidArgument;
  // Clears what the lines below do not set, including the rest of the name after its terminating
  // zero.
  std::memset(bus, 0, sizeof *bus);
  bus->mediaType = type;
  bus->direction = dir;
  bus->channelCount = 1;
  copyText(bus->name, dir == Steinberg_Vst_BusDirections_kInput ? "Gain In" : "Gain Out");
  bus->busType = Steinberg_Vst_BusTypes_kMain;
  bus->flags = Steinberg_Vst_BusInfo_kDefaultActive;
  return Steinberg_kResultOk;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE getRoutingInfo(void*, Steinberg_Vst_RoutingInfo*, Steinberg_Vst_RoutingInfo*) {
  return Steinberg_kNotImplemented;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE activateBus(void*, Steinberg_Vst_MediaType type, Steinberg_Vst_BusDirection,
                                                     Steinberg_int32 index, Steinberg_TBool) {
  return type == Steinberg_Vst_MediaTypes_kAudio && index == 0 ? Steinberg_kResultOk : Steinberg_kInvalidArgument;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE setActive(void*, Steinberg_TBool) { return Steinberg_kResultOk; }

// The gain as a little-endian double, and nothing else.
Steinberg_tresult SMTG_STDMETHODCALLTYPE setState(void* self, Steinberg_IBStream* state) {
  // One byte more than a state holds, so that a longer one shows. A state of 9 bytes or more reads
  // as 9 and one of 7 as 7, and both differ from 8 and are refused.
  unsigned char bytes[stateSize + 1];
  Steinberg_int32 read = 0;
  // The null test must come first, since the read goes through the stream's own table.
  if (state == nullptr || state->lpVtbl->read(state, bytes, sizeof bytes, &read) != Steinberg_kResultOk ||
      read != stateSize)
    return Steinberg_kResultFalse;
  std::uint64_t bits = 0;
  // Byte b lands at bit 8 * b, whatever the machine's byte order. The gain 0.5 has the bits
  // 0x3FE0000000000000, so its state is six zero bytes, then E0 and 3F. The cast comes before the
  // shift, as an int could not be shifted by 32 or more.
  for (int b = 0; b < stateSize; ++b) bits |= static_cast<std::uint64_t>(bytes[b]) << (8 * b);
  const double gain = std::bit_cast<double>(bits);
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  // The gain is assigned only after this, so a refused state leaves the old one in force.
  if (!(gain >= 0 && gain <= 1)) return Steinberg_kResultFalse;
  fromComponent(self)->gain = gain;
  return Steinberg_kResultOk;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE getState(void* self, Steinberg_IBStream* state) {
  const auto bits = std::bit_cast<std::uint64_t>(fromComponent(self)->gain);
  unsigned char bytes[stateSize];
  // The reverse of the loop in setState: the lowest byte goes first, so a saved state reads back
  // to the same bits.
  for (int b = 0; b < stateSize; ++b) bytes[b] = static_cast<unsigned char>(bits >> (8 * b));
  Steinberg_int32 written = 0;
  // A short write counts as a failure, since setState would refuse the cut state later.
  if (state == nullptr || state->lpVtbl->write(state, bytes, stateSize, &written) != Steinberg_kResultOk ||
      written != stateSize)
    return Steinberg_kResultFalse;
  return Steinberg_kResultOk;
}

// IAudioProcessor

Steinberg_tresult SMTG_STDMETHODCALLTYPE setBusArrangements(void*, Steinberg_Vst_SpeakerArrangement* inputs,
                                                            Steinberg_int32 numIns,
                                                            Steinberg_Vst_SpeakerArrangement* outputs,
                                                            Steinberg_int32 numOuts) {
  // The counts are tested before the arrays are read, so a call with no buses does not touch
  // inputs[0] or outputs[0].
  const bool mono = numIns == 1 && numOuts == 1 && inputs[0] == Steinberg_Vst_SpeakerArr_kMono &&
                    outputs[0] == Steinberg_Vst_SpeakerArr_kMono;
  return mono ? Steinberg_kResultOk : Steinberg_kResultFalse;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE getBusArrangement(void*, Steinberg_Vst_BusDirection, Steinberg_int32 index,
                                                           Steinberg_Vst_SpeakerArrangement* arrangement) {
  if (index != 0) return Steinberg_kInvalidArgument;
  *arrangement = Steinberg_Vst_SpeakerArr_kMono;
  return Steinberg_kResultOk;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE canProcessSampleSize(void*, Steinberg_int32 size) {
  // process reads only the 32-bit channel pointers, so 64-bit samples must be refused here and in
  // setupProcessing.
  return size == Steinberg_Vst_SymbolicSampleSizes_kSample32 ? Steinberg_kResultOk : Steinberg_kResultFalse;
}
// Stands for both latency and tail: each output sample depends on the input sample at the same
// place and on nothing earlier.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE noSamples(void*) { return 0; }
Steinberg_tresult SMTG_STDMETHODCALLTYPE setupProcessing(void*, Steinberg_Vst_ProcessSetup* setup) {
  return setup->symbolicSampleSize == Steinberg_Vst_SymbolicSampleSizes_kSample32 ? Steinberg_kResultOk
                                                                                  : Steinberg_kResultFalse;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE setProcessing(void*, Steinberg_TBool) { return Steinberg_kResultOk; }

// Each point of the gain's queue takes effect at its offset, so a point at 0
// covers the whole block.
Steinberg_tresult SMTG_STDMETHODCALLTYPE process(void* self, Steinberg_Vst_ProcessData* data) {
  GainEffect* e = fromAudio(self);
  // False for a call with no samples or without one bus each way, which a host may make just to
  // pass parameter changes. The buffers then stay untouched, while the points below still set the
  // gain.
  const bool audio = data->numSamples > 0 && data->numInputs == 1 && data->numOutputs == 1;
  const float* in = audio ? data->inputs[0].channelBuffers32[0] : nullptr;
  float* out = audio ? data->outputs[0].channelBuffers32[0] : nullptr;
  // The next sample to write. It only moves forward, so no sample is written twice.
  Steinberg_int32 done = 0;
  // Writes up to end with the gain held so far. Take 8 samples, a gain of 0.5 and the points 1 at
  // offset 0 and 0.25 at offset 4: runTo(0) writes nothing, runTo(4) writes samples 0 to 3 with
  // gain 1, and the last call writes 4 to 7 with 0.25.
  auto runTo = [&](Steinberg_int32 end) {
    const auto gain = static_cast<float>(e->gain);
    // The second bound keeps a point whose offset lies past the block from running beyond the
    // buffers.
    for (; audio && done < end && done < data->numSamples; ++done) out[done] = in[done] * gain;
  };
  Steinberg_Vst_IParameterChanges* changes = data->inputParameterChanges;
  // The host may pass no changes at all. The loop is then skipped, and the whole block runs with
  // the gain from before.
  const Steinberg_int32 queues = changes != nullptr ? changes->lpVtbl->getParameterCount(changes) : 0;
  for (Steinberg_int32 q = 0; q < queues; ++q) {
    Steinberg_Vst_IParamValueQueue* queue = changes->lpVtbl->getParameterData(changes, q);
    // Queues of other parameters are passed over, so their points do not split the block.
    if (queue == nullptr || queue->lpVtbl->getParameterId(queue) != gainId) continue;
    for (Steinberg_int32 p = 0, n = queue->lpVtbl->getPointCount(queue); p < n; ++p) {
      Steinberg_int32 offset = 0;
      double value = 0;
      if (queue->lpVtbl->getPoint(queue, p, &offset, &value) != Steinberg_kResultOk) continue;
      // Must come before the assignment below: the samples ahead of the point belong to the old
      // gain.
      runTo(offset);
      // A value outside 0 to 1, or NaN, leaves the gain as it was. The last value taken stays for
      // the next block, and getState and getParamNormalized give it too.
      if (value >= 0 && value <= 1) e->gain = value;
    }
  }
  // Writes what is left after the last point, or the whole block if there was none.
  runTo(data->numSamples);
  return Steinberg_kResultOk;
}

// IEditController: normalized and plain are the same, 0 to 1.

Steinberg_int32 SMTG_STDMETHODCALLTYPE getParameterCount(void*) { return 1; }
Steinberg_tresult SMTG_STDMETHODCALLTYPE getParameterInfo(void*, Steinberg_int32 index,
                                                          Steinberg_Vst_ParameterInfo* info) {
  if (index != 0) return Steinberg_kInvalidArgument;
  // The step count stays 0, which in VST 3 means a continuous parameter, and the units stay empty.
  std::memset(info, 0, sizeof *info);
  info->id = gainId;
  copyText(info->title, "Gain");
  copyText(info->shortTitle, "Gain");
  info->defaultNormalizedValue = defaultGain;
  info->flags = Steinberg_Vst_ParameterInfo_kCanAutomate;
  return Steinberg_kResultOk;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE getParamStringByValue(void*, Steinberg_Vst_ParamID id, double normalized,
                                                               Steinberg_String128 string) {
  if (id != gainId) return Steinberg_kInvalidArgument;
  char text[64];
  // Three decimals, so 0.5 becomes "0.500" and finer differences do not show in the text.
  std::snprintf(text, sizeof text, "%.3f", normalized);
  copyText(string, text);
  return Steinberg_kResultOk;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE getParamValueByString(void*, Steinberg_Vst_ParamID id, Steinberg_TChar* string,
                                                               double* normalized) {
  if (id != gainId) return Steinberg_kInvalidArgument;
  char text[128];
  int n = 0;
  // Stops at 127 characters to leave room in text for the terminating zero set after the loop.
  for (; n < 127 && string[n] != 0; ++n) {
    // Only ASCII can be narrowed to char unchanged, and a number needs nothing beyond it.
    if (string[n] > 0x7f) return Steinberg_kResultFalse;
    text[n] = static_cast<char>(string[n]);
  }
  text[n] = 0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // The whole text must be a number: "0.5" passes, an empty text fails as nothing was read, and
  // "0.5 dB" fails on what follows the number. On failure the host's value is left as it was.
  if (end == text || *end != 0) return Steinberg_kResultFalse;
  *normalized = value;
  return Steinberg_kResultOk;
}
// Used for both directions of the conversion, since a plain value equals its normalized one.
double SMTG_STDMETHODCALLTYPE sameValue(void*, Steinberg_Vst_ParamID, double value) { return value; }
double SMTG_STDMETHODCALLTYPE getParamNormalized(void* self, Steinberg_Vst_ParamID id) {
  return id == gainId ? fromController(self)->gain : 0;
}
// One object: what the controller is told, the processor holds.
Steinberg_tresult SMTG_STDMETHODCALLTYPE setParamNormalized(void* self, Steinberg_Vst_ParamID id, double value) {
  // Tested in the negated form as in setState, so NaN is refused here as well.
  if (id != gainId || !(value >= 0 && value <= 1)) return Steinberg_kInvalidArgument;
  fromController(self)->gain = value;
  return Steinberg_kResultOk;
}
// The handler is not kept, as this controller never starts an edit that it would have to report.
Steinberg_tresult SMTG_STDMETHODCALLTYPE setComponentHandler(void*, Steinberg_Vst_IComponentHandler*) {
  return Steinberg_kResultOk;
}
// Null tells the host that there is no editor window.
Steinberg_IPlugView* SMTG_STDMETHODCALLTYPE createView(void*, Steinberg_FIDString) { return nullptr; }

// Each of the three tables must use the from function of its own interface. With another one, the
// offset would be wrong and the record would be looked for at a wrong address.
const Steinberg_Vst_IComponentVtbl componentVtbl = {
    .queryInterface = queryVia<fromComponent>,
    .addRef = addRefVia<fromComponent>,
    .release = releaseVia<fromComponent>,
    .initialize = initialize,
    .terminate = nothingToDo,
    .getControllerClassId = getControllerClassId,
    .setIoMode = setIoMode,
    .getBusCount = getBusCount,
    .getBusInfo = getBusInfo,
    .getRoutingInfo = getRoutingInfo,
    .activateBus = activateBus,
    .setActive = setActive,
    .setState = setState,
    .getState = getState,
};
const Steinberg_Vst_IAudioProcessorVtbl audioVtbl = {
    .queryInterface = queryVia<fromAudio>,
    .addRef = addRefVia<fromAudio>,
    .release = releaseVia<fromAudio>,
    .setBusArrangements = setBusArrangements,
    .getBusArrangement = getBusArrangement,
    .canProcessSampleSize = canProcessSampleSize,
    .getLatencySamples = noSamples,
    .setupProcessing = setupProcessing,
    .setProcessing = setProcessing,
    .process = process,
    .getTailSamples = noSamples,
};
// The controller keeps no state of its own: its state calls are not there.
const Steinberg_Vst_IEditControllerVtbl controllerVtbl = {
    .queryInterface = queryVia<fromController>,
    .addRef = addRefVia<fromController>,
    .release = releaseVia<fromController>,
    .initialize = initialize,
    .terminate = nothingToDo,
    .setComponentState = notImplementedStream,
    .setState = notImplementedStream,
    .getState = notImplementedStream,
    .getParameterCount = getParameterCount,
    .getParameterInfo = getParameterInfo,
    .getParamStringByValue = getParamStringByValue,
    .getParamValueByString = getParamValueByString,
    .normalizedParamToPlain = sameValue,
    .plainParamToNormalized = sameValue,
    .getParamNormalized = getParamNormalized,
    .setParamNormalized = setParamNormalized,
    .setComponentHandler = setComponentHandler,
    .createView = createView,
};

// The factory: its class has a vendor of its own.

Steinberg_tresult createGainEffect(Steinberg_FIDString cid, Steinberg_FIDString iid, void** obj) {
  // Returns with obj untouched, as createInstance in fake_factory.cpp has already set it to null.
  if (!uidEqual(cid, gainClass)) return Steinberg_kNoInterface;
  // Zeroed memory starts the reference count at 0. No constructor or destructor runs, so the
  // record must stay plain data.
  auto* e = static_cast<GainEffect*>(std::calloc(1, sizeof(GainEffect)));
  if (e == nullptr) return Steinberg_kOutOfMemory;
  e->processor.lpVtbl = &componentVtbl;
  e->audioProcessor.lpVtbl = &audioVtbl;
  e->controller.lpVtbl = &controllerVtbl;
  e->gain = defaultGain;
  // Holds the record during the query. If the interface is known, the count goes 1, 2 and back to
  // 1, which is the host's reference. If not, it goes 1 and then 0, and release frees the record.
  addRef(e);
  const Steinberg_tresult result = query(e, iid, obj);
  release(e);
  return result;
}

// The category is the text by which VST 3 hosts recognize a processor class, so a change there
// would hide the class from them.
const FakeClass gainClasses[] = {{
    .cid = gainClass,
    .category = "Audio Module Class",
    .name = "Plain Gain",
    .subCategories = "Fx|Tools",
    .vendor = "Fake Audio Works",
    .version = "0.1.0",
    .sdkVersion = "VST 3.7.0",
}};

}  // namespace

// A const at namespace scope is local to its file by default. The extern declaration in
// fake_factory.h makes this one visible to fake_factory.cpp, so the include must stay. classCount
// has to match the length of gainClasses, as it is the only bound on the index.
const FakeFactory fakeFactory = {
    .vendor = "Fake Audio Works",
    .url = "https://fake-audio-works.invalid",
    .classes = gainClasses,
    .classCount = 1,
    .createInstance = createGainEffect,
};
