// The controller's calls in any order and with any arguments, and its
// component handler set, swapped and cleared.
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "abi/icontroller.h"
#include "abi/result.h"
#include "contract/quorvel_contract.h"
#include "data/value_rules.h"
#include "fuzz_check.h"
#include "fuzzed_changes.h"
#include "host_modes.h"
#include "order_ops.h"
#include "order_program.h"
#include "string128.h"

using namespace vst3host;

using namespace quorvel;

namespace {

// Seeded into an output before a call, so that a changed bit pattern proves the call wrote it. It
// has to be compared as bits, since a NaN is unequal even to itself.
constexpr std::uint64_t untouchedBits = 0x7FF4A5A5A5A5A5A5;  // a NaN no call yields

// Half the draws take a published ID, because a random 32-bit value would hardly ever hit one of
// the three. The other half may still hit one by chance, so callers decide what to expect from
// parameterDataIndex, not from how the ID was drawn.
Steinberg_Vst_ParamID fuzzedParamId(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.PickValueInArray(parameterIds) : in.ConsumeIntegral<std::uint32_t>();
}

// Any NaN matches any NaN: log's two versions in the C library answer a
// negative argument with NaNs of opposite sign, and the module binds the older one.
bool same(double a, double b) {
  // Comparing bits is stricter than ==: 0.0 and -0.0 count as different here.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// The slot's model holds plain values while the controller answers normalized ones, so each
// expected value is converted first and must match to the bit. controllerCall runs this after
// every operation, which also catches a refused call that changed something.
void checkValues(Steinberg_Vst_IEditController* ec, const ControllerSlot& c) {
  for (int j = 0; j < quorvel::parameterCount; ++j) {
    const double normalized = MODULE_CALL(ec, getParamNormalized, parameterIds[j]);
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(normalized) ==
               std::bit_cast<std::uint64_t>(plainToNormalized(parameterInData[j], c.values[j])));
  }
}

// The expected answer is worked out from plan, not from the stream the module was given.
void setComponentStateFrom(Program& p, ControllerSlot& c) {
  MemoryStream plan = streamFrom(p.in);
  // The state is three float32 values, 12 bytes, so lengths of 0 to 20 cover one cut short, an
  // exact one and one with bytes left over.
  plan.bytes.resize(p.in.ConsumeIntegralInRange(0, 20));
  for (std::uint8_t& b : plan.bytes) b = p.in.ConsumeIntegral<std::uint8_t>();
  Guarded<MemoryStream> stream(plan);
  const Steinberg_tresult answer = MODULE_CALL(c.edit(), setComponentState, stream->stream());
  FUZZ_CHECK(stream.guardsIntact());
  const auto content = readableContent(plan);
  // The length is tested before restoredValues sees the bytes. Extra bytes are no reason to
  // refuse, but unreadable content, a short blob or values that restoredValues rejects all mean
  // kResultFalse.
  const auto restored = content && content->size() >= blobSize ? restoredValues(*content) : std::nullopt;
  FUZZ_CHECK(answer == (restored ? Steinberg_kResultOk : Steinberg_kResultFalse));
  // After a refusal the model keeps its old values, so the check that follows demands that the
  // controller kept them too.
  if (restored) c.values = *restored;
}

void checkParameterInfo(Program& p, Steinberg_Vst_IEditController* ec) {
  FUZZ_CHECK(MODULE_CALL(ec, getParameterCount) == quorvel::parameterCount);
  // The narrow range, -1 to 3, often lands on the valid indices 0 to 2 and on the first invalid
  // one at either side; the other draw reaches the extremes of the type.
  const Steinberg_int32 index = p.in.ConsumeBool() ? p.in.ConsumeIntegralInRange(-1, quorvel::parameterCount)
                                                   : p.in.ConsumeIntegral<Steinberg_int32>();
  const auto before = filledRecord<Steinberg_Vst_ParameterInfo>();
  Guarded<Steinberg_Vst_ParameterInfo> info(before);
  const Steinberg_tresult answer = MODULE_CALL(ec, getParameterInfo, index, info.get());
  FUZZ_CHECK(info.guardsIntact());
  if (index < 0 || index >= quorvel::parameterCount) {
    // A refused index must leave the caller's whole record as it was, not just its id.
    FUZZ_CHECK(answer == Steinberg_kResultFalse && std::memcmp(info.get(), &before, sizeof(before)) == 0);
    return;
  }
  FUZZ_CHECK(answer == Steinberg_kResultOk && info->id == parameterIds[index]);
  FUZZ_CHECK(!string128Text(info->title).empty());
  // Unlike the title, the short title and the units may be empty, so their text is not tested
  // here.
  string128Text(info->shortTitle);
  string128Text(info->units);
}

void setNormalized(Program& p, ControllerSlot& c) {
  const Steinberg_Vst_ParamID id = fuzzedParamId(p.in);
  const double value = fuzzedNormalized(p.in);
  const Steinberg_tresult answer = MODULE_CALL(c.edit(), setParamNormalized, id, value);
  const int j = parameterDataIndex(id);
  // NaN is refused even for a known ID; every other value must be accepted.
  if (j < 0 || std::isnan(value)) {
    FUZZ_CHECK(answer == Steinberg_kResultFalse);
    return;
  }
  FUZZ_CHECK(answer == Steinberg_kResultOk);
  // The model takes the value through the plain scale, so a later read is compared with the
  // conformed plain value converted back, not with the number sent. On the input coefficient's
  // linear range of -1 to 1, 0.75 becomes 0.5 plain.
  c.values[j] = conformPlain(parameterInData[j], normalizedToPlain(parameterInData[j], value));
}

void textOfValue(Program& p, Steinberg_Vst_IEditController* ec) {
  const Steinberg_Vst_ParamID id = fuzzedParamId(p.in);
  const double value = fuzzedNormalized(p.in);
  GuardedString128 text;
  const Steinberg_tresult answer = MODULE_CALL(ec, getParamStringByValue, id, value, text.data());
  // Only the ID can cause a refusal: with a known one, even a NaN value must give text.
  if (parameterDataIndex(id) < 0) {
    FUZZ_CHECK(answer == Steinberg_kResultFalse && text.untouched());
    return;
  }
  FUZZ_CHECK(answer == Steinberg_kResultOk);
  text.written();
}

void valueOfText(Program& p, Steinberg_Vst_IEditController* ec) {
  const Steinberg_Vst_ParamID id = fuzzedParamId(p.in);
  // The extra unit is for the terminator, so a drawn length of 0 still makes a valid empty string.
  GuardedArray<char16_t> text(p.in.ConsumeIntegralInRange(0, 12) + 1);
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    constexpr char16_t units[] = {u'0', u'1', u'5', u'9', u'.', u'-', u'+', u'e', u' ', u'x'};
    text[i] = p.in.PickValueInArray(units);
  }
  text[text.size() - 1] = 0;
  Guarded<double> normalized(std::bit_cast<double>(untouchedBits));
  const Steinberg_tresult answer = MODULE_CALL(ec, getParamValueByString, id, text.data(), normalized.get());
  FUZZ_CHECK(text.guardsIntact() && normalized.guardsIntact());
  if (parameterDataIndex(id) < 0) {
    FUZZ_CHECK(answer == Steinberg_kResultFalse && std::bit_cast<std::uint64_t>(*normalized) == untouchedBits);
    return;
  }
  // Text that is no number, such as "x-", must still be answered with kResultOk and some value
  // written.
  FUZZ_CHECK(answer == Steinberg_kResultOk && std::bit_cast<std::uint64_t>(*normalized) != untouchedBits);
}

// Pure conversions: 0 for an ID that names no parameter.
void conversions(Program& p, Steinberg_Vst_IEditController* ec) {
  const Steinberg_Vst_ParamID id = fuzzedParamId(p.in);
  const double value = fuzzedNormalized(p.in);
  const double plain = MODULE_CALL(ec, normalizedParamToPlain, id, value);
  // The same number is reused as a plain value, so it often lies far outside the range of the
  // parameter.
  const double normalized = MODULE_CALL(ec, plainParamToNormalized, id, value);
  const int j = parameterDataIndex(id);
  FUZZ_CHECK(same(plain, j < 0 ? 0 : normalizedToPlain(parameterInData[j], value)));
  FUZZ_CHECK(same(normalized, j < 0 ? 0 : plainToNormalized(parameterInData[j], value)));
}

void midiMapping(Program& p, int slot) {
  ControllerSlot& c = p.controllers[slot];
  // The interface is queried once per slot and then reused; the reference gained is added to
  // taken.
  if (c.pointers[1] == nullptr) {
    const GuardedId iid(Steinberg_Vst_IMidiMapping_iid);
    FUZZ_CHECK(p.query(ObjectKind::controller, slot, 0, iid.bytes()) != nullptr);
    ++c.taken;
  }
  auto* midi = static_cast<Steinberg_Vst_IMidiMapping*>(c.pointers[1]);
  const Steinberg_Vst_ParamID before = 0xA5A5A5A5;
  Guarded<Steinberg_Vst_ParamID> id(before);
  const Steinberg_int32 bus = p.in.ConsumeIntegralInRange(-1, 1);
  const Steinberg_int16 channel = p.in.ConsumeIntegral<Steinberg_int16>();
  const Steinberg_Vst_CtrlNumber number = p.in.ConsumeIntegral<Steinberg_Vst_CtrlNumber>();
  // No bus, channel or controller number is mapped, so every combination must be refused with the
  // ID left unwritten.
  FUZZ_CHECK(MODULE_CALL(midi, getMidiControllerAssignment, bus, channel, number, id.get()) ==
             Steinberg_kInvalidArgument);
  FUZZ_CHECK(id.guardsIntact() && *id == before);
}

}  // namespace

void controllerCall(Program& p) {
  const int slot = p.controllerSlot();
  p.begin(ObjectKind::controller, slot, Touch::host);
  ControllerSlot& c = p.controllers[slot];
  Steinberg_Vst_IEditController* ec = c.edit();
  switch (p.in.ConsumeIntegralInRange(0, 8)) {
    case 0: setComponentStateFrom(p, c); break;
    case 1: {
      // No state of its own: the stream is left alone.
      Guarded<MemoryStream> stream{std::vector<std::uint8_t>(blobSize)};
      FUZZ_CHECK(MODULE_CALL(ec, setState, stream->stream()) == Steinberg_kNotImplemented);
      FUZZ_CHECK(MODULE_CALL(ec, getState, stream->stream()) == Steinberg_kNotImplemented);
      // The counts are summed, so a single touch of the stream by either call fails the check.
      FUZZ_CHECK(stream->readCalls + stream->writeCalls + stream->seekCalls + stream->tellCalls == 0);
      FUZZ_CHECK(stream.guardsIntact());
      break;
    }
    case 2: checkParameterInfo(p, ec); break;
    case 3: setNormalized(p, c); break;
    case 4: textOfValue(p, ec); break;
    case 5: valueOfText(p, ec); break;
    case 6: conversions(p, ec); break;
    case 7: {
      const GuardedArray<char> name(7, 0);
      // Seven bytes take in the terminator and fill the array exactly, so reading past the name
      // would leave it.
      std::memcpy(name.data(), "editor", 7);
      FUZZ_CHECK(MODULE_CALL(ec, createView, p.in.ConsumeBool() ? name.data() : nullptr) == nullptr);
      FUZZ_CHECK(name.guardsIntact());
      break;
    }
    default: midiMapping(p, slot); break;
  }
  // Unknown IDs read 0; the known ones the values held.
  const Steinberg_Vst_ParamID id = fuzzedParamId(p.in);
  if (parameterDataIndex(id) < 0) FUZZ_CHECK(MODULE_CALL(ec, getParamNormalized, id) == 0);
  checkValues(ec, c);
}

// Held and counted, never called: the old handler released when another or
// none takes its place, the same one kept without a second reference.
void setComponentHandler(Program& p) {
  const int slot = p.controllerSlot();
  p.begin(ObjectKind::controller, slot, Touch::host);
  ControllerSlot& c = p.controllers[slot];
  const int handler = p.in.ConsumeIntegralInRange(-1, 1);
  Steinberg_Vst_IComponentHandler* h = handler < 0 ? nullptr : p.handlers[handler]->handler();
  FUZZ_CHECK(MODULE_CALL(c.edit(), setComponentHandler, h) == Steinberg_kResultOk);
  // The index is kept, not the pointer, with -1 for no handler.
  c.handler = handler;
  // Both handlers are checked, since one call may release the old one and take a reference to the
  // new.
  FUZZ_CHECK(p.handlers[0].guardsIntact() && p.handlers[1].guardsIntact());
}
