// The module's objects as a call-order program holds them: for each, the one
// pointer per interface it has handed out, the references the harness holds,
// and what the module must answer next (the model).
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <optional>

#include "abi/icomponent.h"
#include "abi/icontroller.h"
#include "abi/uid.h"
#include "fuzzed_stream.h"
#include "guarded.h"

enum class ObjectKind { processor, controller };

// The interface pointer an IID names in an object of a kind, by index: for
// the processor 0 IComponent (also FUnknown and IPluginBase), 1
// IAudioProcessor, 2 IProcessContextRequirements; for the controller 0
// IEditController (also FUnknown and IPluginBase), 1 IMidiMapping.
struct InterfaceName {
  int index = -1;  // -1: the object has no such interface
  bool atCreation = false;
};
InterfaceName interfaceNamed(ObjectKind kind, const char* iid);
// The IID a host asks for the interface at an index.
const Steinberg_UidImage& iidOfInterface(ObjectKind kind, int index);

// A 16-byte ID between guard zones, as the module reads it.
struct GuardedId {
  explicit GuardedId(const Steinberg_UidImage& image);
  const char* bytes() const { return id.data(); }
  GuardedArray<char> id{16};
};

// A known interface or class ID, one with a byte changed, or any bytes.
GuardedId fuzzedId(FuzzedDataProvider& in);

struct HeldObject {
  static constexpr int maxInterfaces = 3;
  std::array<void*, maxInterfaces> pointers{};  // once handed out, the one pointer of each interface
  std::uint32_t references = 0;                 // every reference the harness holds
  std::uint32_t taken = 0;                      // of those, what the program took and may give back
  bool live() const { return references > 0; }
  Steinberg_FUnknown* through(int index) const { return static_cast<Steinberg_FUnknown*>(pointers[index]); }
  // A held interface chosen by the input.
  int pickHeld(FuzzedDataProvider& in) const;
};

struct ProcessorSlot : HeldObject {
  Steinberg_Vst_IComponent* processor() const { return static_cast<Steinberg_Vst_IComponent*>(pointers[0]); }
  Steinberg_Vst_IAudioProcessor* audioProcessor() const {
    return static_cast<Steinberg_Vst_IAudioProcessor*>(pointers[1]);
  }
  bool initialized = false;
  bool inputOn = false;
  bool outputOn = false;
  bool busesActive = false;                // both buses on at the last activation
  std::optional<BlobValues> expectedSave;  // what getState writes, while the model knows it
};

struct ControllerSlot : HeldObject {
  Steinberg_Vst_IEditController* edit() const { return static_cast<Steinberg_Vst_IEditController*>(pointers[0]); }
  bool initialized = false;
  std::array<double, quorvel::parameterCount> values{};  // the plain values it holds, by data index
  int handler = -1;                                      // the host handler it holds a reference to, or -1
};

// The defaults every new or re-initialized object starts from.
BlobValues defaultValues();
std::array<double, quorvel::parameterCount> defaultPlainValues();
