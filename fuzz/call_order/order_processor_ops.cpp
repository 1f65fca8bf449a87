// The life cycle of either object and the processor's host and audio calls,
// in any order and with any arguments.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "abi/constants.h"
#include "abi/result.h"
#include "fuzz_bundle.h"
#include "fuzz_check.h"
#include "fuzzed_block.h"
#include "fuzzed_rate.h"
#include "host_modes.h"
#include "order_ops.h"
#include "order_program.h"
#include "string128.h"

namespace {

// Half the draws pick a listed value, so that accepted arguments come up often; the others cover
// the whole range of the type. Callers must therefore expect any value, not just those in their
// list.
template <typename Value, std::size_t n>
Value pickOrAny(FuzzedDataProvider& in, const Value (&values)[n]) {
  return in.ConsumeBool() ? in.PickValueInArray(values) : in.ConsumeIntegral<Value>();
}

Steinberg_Vst_MediaType fuzzedMediaType(FuzzedDataProvider& in) {
  constexpr Steinberg_Vst_MediaType types[] = {Steinberg_Vst_MediaTypes_kAudio, Steinberg_Vst_MediaTypes_kEvent};
  return pickOrAny(in, types);
}

Steinberg_Vst_BusDirection fuzzedDirection(FuzzedDataProvider& in) {
  // 2 and -1 lie just outside the two valid directions, where a bounds check that is off by one
  // would show.
  constexpr Steinberg_Vst_BusDirection directions[] = {Steinberg_Vst_BusDirections_kInput,
                                                       Steinberg_Vst_BusDirections_kOutput, 2, -1};
  return pickOrAny(in, directions);
}

Steinberg_int32 fuzzedBusIndex(FuzzedDataProvider& in) {
  constexpr Steinberg_int32 indexes[] = {0, 1, -1};
  return pickOrAny(in, indexes);
}

Steinberg_TBool fuzzedState(FuzzedDataProvider& in) {
  constexpr Steinberg_TBool states[] = {0, 1};
  return pickOrAny(in, states);
}

bool isAudioDirection(Steinberg_Vst_BusDirection d) {
  return d == Steinberg_Vst_BusDirections_kInput || d == Steinberg_Vst_BusDirections_kOutput;
}

// The before record must be the one the guarded copy was built from. Intact guards alone would
// miss a write inside the record, and equal bytes alone a write beside it.
template <typename Record>
bool unchanged(const Guarded<Record>& r, const Record& before) {
  return r.guardsIntact() && std::memcmp(r.get(), &before, sizeof(Record)) == 0;
}

// The host context, none (the object stays uninitialized), or a host object
// that is no context: the module only keeps the pointer.
Steinberg_FUnknown* fuzzedContext(Program& p) {
  switch (p.in.ConsumeIntegralInRange(0, 2)) {
    case 0: return p.context.get();
    case 1: return nullptr;
    default: return reinterpret_cast<Steinberg_FUnknown*>(p.handlers[1].get());
  }
}

void busQuery(Program& p, ProcessorSlot& s) {
  Steinberg_Vst_IComponent* c = s.processor();
  const Steinberg_Vst_MediaType type = fuzzedMediaType(p.in);
  const Steinberg_Vst_BusDirection dir = fuzzedDirection(p.in);
  const Steinberg_int32 index = fuzzedBusIndex(p.in);
  const bool audio = type == Steinberg_Vst_MediaTypes_kAudio;
  if (p.in.ConsumeBool()) {
    // The index plays no part in a count. One bus is expected for audio input and one for audio
    // output; event buses and unknown types or directions must give 0, not an error.
    FUZZ_CHECK(MODULE_CALL(c, getBusCount, type, dir) == (audio && isAudioDirection(dir) ? 1 : 0));
    return;
  }
  const auto before = filledRecord<Steinberg_Vst_BusInfo>();
  Guarded<Steinberg_Vst_BusInfo> info(before);
  const Steinberg_tresult answer = MODULE_CALL(c, getBusInfo, type, dir, index, info.get());
  // Type, direction and index must all be valid, which leaves two accepted combinations: audio
  // input 0 and audio output 0. Everything else must be refused with the record untouched.
  if (!(audio && isAudioDirection(dir) && index == 0)) {
    FUZZ_CHECK(answer == Steinberg_kInvalidArgument && unchanged(info, before));
    return;
  }
  FUZZ_CHECK(answer == Steinberg_kResultOk && info.guardsIntact());
  FUZZ_CHECK(info->mediaType == type && info->direction == dir && info->channelCount == 1);
  FUZZ_CHECK(!string128Text(info->name).empty());
}

}  // namespace

void initializeObject(Program& p) {
  const Program::Target t = p.anySlot();
  p.begin(t.kind, t.slot, Touch::host);
  Steinberg_FUnknown* context = fuzzedContext(p);
  if (t.kind == ObjectKind::processor) {
    ProcessorSlot& s = p.processors[t.slot];
    const Steinberg_tresult answer = MODULE_CALL(s.processor(), initialize, context);
    // A second initialize without a terminate between must answer kResultFalse. The model is then
    // left as it is, because the refused call must not reset buses or values.
    FUZZ_CHECK(answer == (s.initialized ? Steinberg_kResultFalse : Steinberg_kResultOk));
    if (answer != Steinberg_kResultOk) return;
    // A null context is answered with kResultOk but does not count as initialized, so the next
    // initialize is expected to succeed again and to reset the object once more.
    s.initialized = context != nullptr;
    s.inputOn = s.outputOn = s.busesActive = false;
    // Makes the saved state predictable again after a block with parameter changes has cleared it
    // in processBlock.
    s.expectedSave = defaultValues();
  } else {
    ControllerSlot& s = p.controllers[t.slot];
    const Steinberg_tresult answer = MODULE_CALL(s.edit(), initialize, context);
    FUZZ_CHECK(answer == (s.initialized ? Steinberg_kResultFalse : Steinberg_kResultOk));
    if (answer != Steinberg_kResultOk) return;
    s.initialized = context != nullptr;
    // The handler index is left as it was: initialize resets the values but is not expected to
    // change which handler the controller holds.
    s.values = defaultPlainValues();
  }
}

// Terminating is expected to succeed in any state, including twice in a row or before any
// initialize.
void terminateObject(Program& p) {
  const Program::Target t = p.anySlot();
  p.begin(t.kind, t.slot, Touch::host);
  if (t.kind == ObjectKind::processor) {
    FUZZ_CHECK(MODULE_CALL(p.processors[t.slot].processor(), terminate) == Steinberg_kResultOk);
    // Only the flag changes. The bus flags and the expected state stay in the model until the next
    // successful initialize resets them, so a save or a block after terminate is still judged by
    // them.
    p.processors[t.slot].initialized = false;
  } else {
    FUZZ_CHECK(MODULE_CALL(p.controllers[t.slot].edit(), terminate) == Steinberg_kResultOk);
    p.controllers[t.slot].initialized = false;
  }
}

// Only the rate counts; the refusal keeps the rate before (which the output
// checks of later blocks cover: finite at every rate accepted).
void setupProcessing(Program& p) {
  const int slot = p.processorSlot();
  p.begin(ObjectKind::processor, slot, Touch::host);
  constexpr Steinberg_int32 blocks[] = {
      0, 1, 512, 4096, -1, std::numeric_limits<Steinberg_int32>::min(), std::numeric_limits<Steinberg_int32>::max()};
  constexpr Steinberg_int32 modes[] = {Steinberg_Vst_ProcessModes_kRealtime, Steinberg_Vst_ProcessModes_kPrefetch,
                                       Steinberg_Vst_ProcessModes_kOffline};
  constexpr Steinberg_int32 sizes[] = {Steinberg_Vst_SymbolicSampleSizes_kSample32,
                                       Steinberg_Vst_SymbolicSampleSizes_kSample64};
  Steinberg_Vst_ProcessSetup record = filledRecord<Steinberg_Vst_ProcessSetup>();
  record.processMode = pickOrAny(p.in, modes);
  record.symbolicSampleSize = pickOrAny(p.in, sizes);
  record.maxSamplesPerBlock = pickOrAny(p.in, blocks);
  record.sampleRate = fuzzedRate(p.in);
  Guarded<Steinberg_Vst_ProcessSetup> setup(record);
  const Steinberg_tresult answer = MODULE_CALL(p.processors[slot].audioProcessor(), setupProcessing, setup.get());
  // The expected answer depends on the sample rate alone. Negative block sizes, unknown modes and
  // the 64-bit sample size must be accepted here, even though canProcessSampleSize declines 64-bit
  // samples.
  FUZZ_CHECK(answer == (rateRefused(record.sampleRate) ? Steinberg_kInvalidArgument : Steinberg_kResultOk));
  FUZZ_CHECK(unchanged(setup, record));
}

void activateBus(Program& p) {
  const int slot = p.processorSlot();
  p.begin(ObjectKind::processor, slot, Touch::host);
  ProcessorSlot& s = p.processors[slot];
  const Steinberg_Vst_MediaType type = fuzzedMediaType(p.in);
  const Steinberg_Vst_BusDirection dir = fuzzedDirection(p.in);
  const Steinberg_int32 index = fuzzedBusIndex(p.in);
  const Steinberg_TBool state = fuzzedState(p.in);
  const Steinberg_tresult answer = MODULE_CALL(s.processor(), activateBus, type, dir, index, state);
  // A refused call must leave both bus flags alone, so the model returns before touching them.
  if (type != Steinberg_Vst_MediaTypes_kAudio || index != 0 || !isAudioDirection(dir)) {
    FUZZ_CHECK(answer == Steinberg_kInvalidArgument);
    return;
  }
  // Any nonzero state counts as on, so 7 does the same as 1. The flag has no effect on busesActive
  // until setActive next activates the processor.
  FUZZ_CHECK(answer == Steinberg_kResultOk);
  (dir == Steinberg_Vst_BusDirections_kInput ? s.inputOn : s.outputOn) = state != 0;
}

// Arrays of exactly the count given (none for a count below 1, or null), so
// that a read of an entry the count does not promise is reported.
void setBusArrangements(Program& p) {
  const int slot = p.processorSlot();
  p.begin(ObjectKind::processor, slot, Touch::host);
  constexpr Steinberg_Vst_SpeakerArrangement arrangements[] = {Steinberg_Vst_SpeakerArr_kMono,
                                                               Steinberg_Vst_SpeakerArr_kStereo, 0};
  Steinberg_int32 counts[2];
  std::vector<GuardedArray<Steinberg_Vst_SpeakerArrangement>> arrays;
  bool null[2];
  for (int side = 0; side < 2; ++side) {
    counts[side] = p.in.ConsumeIntegralInRange(-2, 4);
    // -2 stands in for the smallest 32-bit value, so the counts tried are that value, -1, and 0 to
    // 4.
    if (counts[side] == -2) counts[side] = std::numeric_limits<Steinberg_int32>::min();
    // The reference is used only within this pass, because adding the second array may move the
    // first one inside the vector.
    GuardedArray<Steinberg_Vst_SpeakerArrangement>& a = arrays.emplace_back(counts[side] > 0 ? counts[side] : 0);
    for (Steinberg_Vst_SpeakerArrangement& x : a) x = pickOrAny(p.in, arrangements);
    // Null is passed only with a count below 1, where no entry is promised. A positive count
    // always comes with a real array of that length.
    null[side] = counts[side] < 1 && p.in.ConsumeBool();
  }
  // Copies taken before the call, to show afterwards that the module did not write its own
  // arrangement into the host's arrays.
  const std::vector<Steinberg_Vst_SpeakerArrangement> before[2] = {
      std::vector<Steinberg_Vst_SpeakerArrangement>(arrays[0].begin(), arrays[0].end()),
      std::vector<Steinberg_Vst_SpeakerArrangement>(arrays[1].begin(), arrays[1].end())};
  const Steinberg_tresult answer =
      MODULE_CALL(p.processors[slot].audioProcessor(), setBusArrangements, null[0] ? nullptr : arrays[0].data(),
                  counts[0], null[1] ? nullptr : arrays[1].data(), counts[1]);
  Steinberg_tresult expected = Steinberg_kResultOk;
  // A negative count on either side outranks every other mismatch: counts of -1 and 1 expect
  // kInvalidArgument, while 0 and 1 expect kResultFalse. The entries are read only once both
  // counts are known to be 1, so an empty array is never indexed.
  if (counts[0] < 0 || counts[1] < 0)
    expected = Steinberg_kInvalidArgument;
  else if (counts[0] != 1 || counts[1] != 1 || arrays[0][0] != Steinberg_Vst_SpeakerArr_kMono ||
           arrays[1][0] != Steinberg_Vst_SpeakerArr_kMono)
    expected = Steinberg_kResultFalse;
  FUZZ_CHECK(answer == expected);
  for (int side = 0; side < 2; ++side) {
    FUZZ_CHECK(arrays[side].guardsIntact());
    FUZZ_CHECK(std::equal(arrays[side].begin(), arrays[side].end(), before[side].begin()));
  }
}

void processorQuery(Program& p) {
  const int slot = p.processorSlot();
  p.begin(ObjectKind::processor, slot, Touch::host);
  ProcessorSlot& s = p.processors[slot];
  Steinberg_Vst_IComponent* c = s.processor();
  Steinberg_Vst_IAudioProcessor* a = s.audioProcessor();
  switch (p.in.ConsumeIntegralInRange(0, 6)) {
    case 0: busQuery(p, s); break;
    case 1: {
      const Steinberg_Vst_BusDirection dir = fuzzedDirection(p.in);
      const Steinberg_int32 index = fuzzedBusIndex(p.in);
      // Differs from the mono arrangement, so the checks below can tell an answer that was written
      // from a refusal that left the value alone.
      const Steinberg_Vst_SpeakerArrangement before = 0xA5A5A5A5A5A5A5A5u;
      Guarded<Steinberg_Vst_SpeakerArrangement> arr(before);
      const Steinberg_tresult answer = MODULE_CALL(a, getBusArrangement, dir, index, arr.get());
      FUZZ_CHECK(arr.guardsIntact());
      if (isAudioDirection(dir) && index == 0)
        FUZZ_CHECK(answer == Steinberg_kResultOk && *arr == Steinberg_Vst_SpeakerArr_kMono);
      else
        FUZZ_CHECK(answer == Steinberg_kInvalidArgument && *arr == before);
      break;
    }
    case 2: {
      constexpr Steinberg_int32 sizes[] = {Steinberg_Vst_SymbolicSampleSizes_kSample32,
                                           Steinberg_Vst_SymbolicSampleSizes_kSample64};
      const Steinberg_int32 size = pickOrAny(p.in, sizes);
      FUZZ_CHECK(
          MODULE_CALL(a, canProcessSampleSize, size) ==
          (size == Steinberg_Vst_SymbolicSampleSizes_kSample32 ? Steinberg_kResultOk : Steinberg_kNotImplemented));
      break;
    }
    case 3:
      FUZZ_CHECK(MODULE_CALL(a, getLatencySamples) == 0);
      FUZZ_CHECK(MODULE_CALL(a, getTailSamples) == 0);
      break;
    case 4: {
      // The mode is arbitrary because the answer must not depend on it.
      FUZZ_CHECK(MODULE_CALL(c, setIoMode, p.in.ConsumeIntegral<Steinberg_int32>()) == Steinberg_kNotImplemented);
      const auto before = filledRecord<Steinberg_Vst_RoutingInfo>();
      Guarded<Steinberg_Vst_RoutingInfo> inInfo(before), outInfo(before);
      FUZZ_CHECK(MODULE_CALL(c, getRoutingInfo, inInfo.get(), outInfo.get()) == Steinberg_kNotImplemented);
      FUZZ_CHECK(unchanged(inInfo, before) && unchanged(outInfo, before));
      break;
    }
    case 5: {
      if (p.in.ConsumeBool()) {
        // A null destination must be answered with kResultFalse rather than written through.
        FUZZ_CHECK(MODULE_CALL(c, getControllerClassId, nullptr) == Steinberg_kResultFalse);
        break;
      }
      Guarded<Steinberg_UidImage> cid;
      FUZZ_CHECK(MODULE_CALL(c, getControllerClassId, cid->bytes) == Steinberg_kResultOk);
      FUZZ_CHECK(cid.guardsIntact() && uidEqual(cid->bytes, fuzzedBundle().classId(1)));
      break;
    }
    default: {
      // The interface is fetched the first time it is needed. Its reference is counted in taken,
      // as in queryObject, so releaseReference may give it back; the pointer stays usable
      // afterwards because the object itself is still held.
      if (s.pointers[2] == nullptr) {
        const GuardedId iid(Steinberg_Vst_IProcessContextRequirements_iid);
        FUZZ_CHECK(p.query(ObjectKind::processor, slot, 0, iid.bytes()) != nullptr);
        ++s.taken;
      }
      auto* requirements = static_cast<Steinberg_Vst_IProcessContextRequirements*>(s.pointers[2]);
      FUZZ_CHECK(MODULE_CALL(requirements, getProcessContextRequirements) == 0);
      break;
    }
  }
}

// In any state; the buses decide at activation whether the effect runs.
// setProcessing follows as hosts call it, and is not implemented.
void setActive(Program& p) {
  const int slot = p.processorSlot();
  p.begin(ObjectKind::processor, slot, Touch::host);
  ProcessorSlot& s = p.processors[slot];
  const Steinberg_TBool state = fuzzedState(p.in);
  FUZZ_CHECK(MODULE_CALL(s.processor(), setActive, state) == Steinberg_kResultOk);
  // Recorded only on activation. If both buses are on when state is 1, busesActive becomes true
  // and stays true when a bus is later switched off or the processor is deactivated; the next
  // activation with that bus off makes it false.
  if (state != 0) s.busesActive = s.inputOn && s.outputOn;
  if (p.in.ConsumeBool())
    FUZZ_CHECK(MODULE_CALL(s.audioProcessor(), setProcessing, state) == Steinberg_kNotImplemented);
}

void processBlock(Program& p) {
  const int slot = p.processorSlot();
  p.begin(ObjectKind::processor, slot, Touch::process);
  ProcessorSlot& s = p.processors[slot];
  const FuzzedBlock block(p.in, fuzzedSampleCount(p.in));
  // kResultOk is expected whatever came before, even with no initialize, setup or activation.
  // Those steps affect what the output may contain, not the answer.
  FUZZ_CHECK(MODULE_CALL(s.audioProcessor(), process, block.data()) == Steinberg_kResultOk);
  // Judged by the buses as they were at the last activation, not by the current inputOn and
  // outputOn.
  block.check(s.busesActive);
  // Parameter changes in the block make the values a save would write unknown to the model. It
  // gives up its prediction here rather than compare against outdated values.
  if (block.sendsChanges()) s.expectedSave.reset();
}
