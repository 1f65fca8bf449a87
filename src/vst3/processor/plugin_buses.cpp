// One mono audio input bus and one mono audio output bus, no event buses. The
// only state is the two activity flags that setActive(true) combines.
#include <cstring>

#include "abi/constants.h"
#include "abi/result.h"
#include "data/buses.h"
#include "processor/plugin_methods.h"

namespace {

// The direction comes from the host as a plain integer, so a value outside the two constants has
// to be refused here and not be taken for output.
bool isAudioDirection(Steinberg_Vst_BusDirection dir) {
  return dir == Steinberg_Vst_BusDirections_kInput || dir == Steinberg_Vst_BusDirections_kOutput;
}

// The description of the one bus at an address, or null.
const Steinberg_Vst_BusInfo* busAt(Steinberg_Vst_MediaType type, Steinberg_Vst_BusDirection dir,
                                   Steinberg_int32 index) {
  // Both tests come before the direction is looked at: an event bus, index 1 or index -1 gives
  // null whichever direction was asked for.
  if (type != Steinberg_Vst_MediaTypes_kAudio || index != 0) return nullptr;
  if (dir == Steinberg_Vst_BusDirections_kInput) return &busInfoAudioInput;
  if (dir == Steinberg_Vst_BusDirections_kOutput) return &busInfoAudioOutput;
  return nullptr;
}

}  // namespace

Steinberg_int32 SMTG_STDMETHODCALLTYPE pluginGetBusCount(void*, Steinberg_Vst_MediaType type,
                                                         Steinberg_Vst_BusDirection dir) {
  // Agrees with busAt: the count is 1 exactly where busAt finds a description at index 0, so a
  // host that loops up to the count meets no kInvalidArgument from pluginGetBusInfo.
  return type == Steinberg_Vst_MediaTypes_kAudio && isAudioDirection(dir) ? 1 : 0;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetBusInfo(void*, Steinberg_Vst_MediaType type,
                                                          Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                                          Steinberg_Vst_BusInfo* bus) {
  const Steinberg_Vst_BusInfo* info = busAt(type, dir, index);
  if (info == nullptr) return Steinberg_kInvalidArgument;
  // Copies the whole description, so the host owns its copy and the table stays unchanged. bus has
  // to point to a full record.
  std::memcpy(bus, info, sizeof(*bus));
  return Steinberg_kResultOk;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginActivateBus(void* thisInterface, Steinberg_Vst_MediaType type,
                                                           Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                                           Steinberg_TBool state) {
  // Refusing unknown buses first is what lets the else below stand for output alone.
  if (busAt(type, dir, index) == nullptr) return Steinberg_kInvalidArgument;
  pluginObject* record = recordOf<&pluginObject::vtblIComponent>(thisInterface);
  // Only the flag changes here. pluginProcess looks at busesActive, which pluginSetActive derives
  // from both flags, so a bus switched during a run keeps its old effect until the next
  // activation.
  if (dir == Steinberg_Vst_BusDirections_kInput)
    record->inputBusActive = state;
  else
    record->outputBusActive = state;
  return Steinberg_kResultOk;
}

// Nothing is stored: the arrangement is fixed.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetBusArrangements(void*, Steinberg_Vst_SpeakerArrangement* inputs,
                                                                  Steinberg_int32 numIns,
                                                                  Steinberg_Vst_SpeakerArrangement* outputs,
                                                                  Steinberg_int32 numOuts) {
  if (numIns < 0 || numOuts < 0) return Steinberg_kInvalidArgument;
  // The counts are settled before either array is indexed, so an offer of 0 inputs and 0 outputs
  // gets kResultFalse without its pointers being read. A count of -1 has already left with
  // kInvalidArgument.
  if (numIns != 1 || numOuts != 1) return Steinberg_kResultFalse;
  if (inputs[0] != Steinberg_Vst_SpeakerArr_kMono || outputs[0] != Steinberg_Vst_SpeakerArr_kMono)
    return Steinberg_kResultFalse;
  return Steinberg_kResultOk;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetBusArrangement(void*, Steinberg_Vst_BusDirection dir,
                                                                 Steinberg_int32 index,
                                                                 Steinberg_Vst_SpeakerArrangement* arr) {
  // No media type is passed, so the audio buses are implied and busAt is not needed.
  if (!isAudioDirection(dir) || index != 0) return Steinberg_kInvalidArgument;
  *arr = Steinberg_Vst_SpeakerArr_kMono;
  return Steinberg_kResultOk;
}
