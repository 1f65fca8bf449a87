/*
 * Supplies the lookups and generated values that the operations and their model share. Two tables
 * tie each interface ID to a place in HeldObject::pointers, which lets a caller predict whether a
 * query or creation succeeds and which pointer it must return. Another table feeds the ID
 * generator, which mixes real, slightly altered and arbitrary IDs. The default values give the
 * model its starting point after an object is initialized.
 */
#include "order_objects.h"

#include "abi/ifactory.h"
#include "abi/ihost.h"
#include "data/parameters.h"
#include "fuzz_bundle.h"

namespace {

// Lines with the same index share one pointer: asking a processor for FUnknown, IPluginBase or
// IComponent must give the same address.
struct InterfaceLine {
  const Steinberg_UidImage& iid;
  int index;
  bool atCreation;
};

const InterfaceLine processorInterfaces[] = {
    {Steinberg_FUnknown_iid, 0, true},
    {Steinberg_IPluginBase_iid, 0, true},
    {Steinberg_Vst_IComponent_iid, 0, true},
    {Steinberg_Vst_IAudioProcessor_iid, 1, true},
    {Steinberg_Vst_IProcessContextRequirements_iid, 2, true},
};

// IMidiMapping is offered by queryInterface only.
const InterfaceLine controllerInterfaces[] = {
    {Steinberg_FUnknown_iid, 0, true},
    {Steinberg_IPluginBase_iid, 0, true},
    {Steinberg_Vst_IEditController_iid, 0, true},
    {Steinberg_Vst_IMidiMapping_iid, 1, false},
};

// Every ID a host or a confused host may ask for.
const Steinberg_UidImage* const knownIds[] = {
    &Steinberg_FUnknown_iid,
    &Steinberg_IPluginBase_iid,
    &Steinberg_Vst_IComponent_iid,
    &Steinberg_Vst_IAudioProcessor_iid,
    &Steinberg_Vst_IProcessContextRequirements_iid,
    &Steinberg_Vst_IEditController_iid,
    &Steinberg_Vst_IMidiMapping_iid,
    &Steinberg_IPluginFactory_iid,
    &Steinberg_IPluginFactory2_iid,
    &Steinberg_IPluginFactory3_iid,
    &Steinberg_IBStream_iid,
    &Steinberg_Vst_IComponentHandler_iid,
    &Steinberg_Vst_IParameterChanges_iid,
    &Steinberg_Vst_IParamValueQueue_iid,
};
constexpr int knownIdCount = sizeof(knownIds) / sizeof(knownIds[0]);

}  // namespace

// The tables have different lengths and so different array types, hence the generic lambda. A miss
// returns the default index of -1.
InterfaceName interfaceNamed(ObjectKind kind, const char* iid) {
  const auto find = [iid](const auto& lines) {
    for (const InterfaceLine& line : lines)
      if (uidEqual(iid, line.iid)) return InterfaceName{line.index, line.atCreation};
    return InterfaceName{};
  };
  return kind == ObjectKind::processor ? find(processorInterfaces) : find(controllerInterfaces);
}

// The index must be one the kind has: 0 to 2 for a processor, where it is used unchecked, and 0 or
// 1 for a controller.
const Steinberg_UidImage& iidOfInterface(ObjectKind kind, int index) {
  if (kind == ObjectKind::processor) {
    const Steinberg_UidImage* ids[] = {&Steinberg_Vst_IComponent_iid, &Steinberg_Vst_IAudioProcessor_iid,
                                       &Steinberg_Vst_IProcessContextRequirements_iid};
    return *ids[index];
  }
  return index == 0 ? Steinberg_Vst_IEditController_iid : Steinberg_Vst_IMidiMapping_iid;
}

GuardedId::GuardedId(const Steinberg_UidImage& image) {
  for (int i = 0; i < 16; ++i) id[i] = image.bytes[i];
}

GuardedId fuzzedId(FuzzedDataProvider& in) {
  // With 14 known IDs the choice runs from 0 to 17: 0 to 13 take a known ID, 14 the processor
  // class, 15 the controller class, 16 a known ID with one byte changed, and 17 sixteen arbitrary
  // bytes.
  const int choice = in.ConsumeIntegralInRange(0, knownIdCount + 3);
  Steinberg_UidImage image{};
  if (choice < knownIdCount) {
    image = *knownIds[choice];
  } else if (choice == knownIdCount) {
    image = processorClass();
  } else if (choice == knownIdCount + 1) {
    image = fuzzedBundle().classId(1);
  } else if (choice == knownIdCount + 2) {
    image = *knownIds[in.ConsumeIntegralInRange(0, knownIdCount - 1)];
    // The mask is never 0, so the XOR is certain to change the byte.
    image.bytes[in.ConsumeIntegralInRange(0, 15)] ^= static_cast<char>(in.ConsumeIntegralInRange(1, 255));
  } else {
    for (char& b : image.bytes) b = static_cast<char>(in.ConsumeIntegral<std::uint8_t>());
  }
  return GuardedId(image);
}

// Needs at least one pointer held, or the range below is empty. With pointers 0 and 2 held, held
// is {0, 2} and a draw of 1 returns index 2.
int HeldObject::pickHeld(FuzzedDataProvider& in) const {
  int held[maxInterfaces];
  int count = 0;
  for (int i = 0; i < maxInterfaces; ++i)
    if (pointers[i] != nullptr) held[count++] = i;
  return held[in.ConsumeIntegralInRange(0, count - 1)];
}

BlobValues defaultValues() {
  BlobValues values;
  // Narrowed to float for comparison with a saved state; the controller's model below keeps
  // doubles.
  for (int j = 0; j < quorvel::parameterCount; ++j)
    values[j] = static_cast<float>(quorvel::parameterRanges[j].defaultValue);
  return values;
}

std::array<double, quorvel::parameterCount> defaultPlainValues() {
  std::array<double, quorvel::parameterCount> values;
  for (int j = 0; j < quorvel::parameterCount; ++j) values[j] = quorvel::parameterRanges[j].defaultValue;
  return values;
}
