// The host side every fuzz target shares: the built bundle, loaded once per
// run as a host loads it, and a processor brought up to the first block.
// Everything goes through the ABI. A broken expectation aborts the run, so
// that libFuzzer keeps the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "abi/constants.h"
#include "abi/result.h"
#include "host/loaded_module.h"

#define FUZZ_CHECK(condition)                                                       \
  do {                                                                              \
    if (!(condition)) {                                                             \
      std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

inline LoadedModule& fuzzModule() {
  static LoadedModule module(QUORVEL_BUNDLE_PATH);
  return module;
}

struct FuzzProcessor {
  FuzzProcessor() {
    component = fuzzModule().create<Steinberg_Vst_IComponent>(fuzzModule().classId(0), Steinberg_Vst_IComponent_iid);
    FUZZ_CHECK(component != nullptr);
    audio = queryAs<Steinberg_Vst_IAudioProcessor>(component, Steinberg_Vst_IAudioProcessor_iid);
    FUZZ_CHECK(audio != nullptr);
    FUZZ_CHECK(component->lpVtbl->initialize(component, &context) == Steinberg_kResultOk);
  }
  ~FuzzProcessor() {
    audio->lpVtbl->release(audio);
    component->lpVtbl->terminate(component);
    FUZZ_CHECK(component->lpVtbl->release(component) == 0);
  }
  FuzzProcessor(const FuzzProcessor&) = delete;
  FuzzProcessor& operator=(const FuzzProcessor&) = delete;

  // Bus flags as given, then the rate and an activation.
  void start(bool inputActive, bool outputActive, double sampleRate) {
    component->lpVtbl->activateBus(component, Steinberg_Vst_MediaTypes_kAudio, Steinberg_Vst_BusDirections_kInput, 0,
                                   inputActive);
    component->lpVtbl->activateBus(component, Steinberg_Vst_MediaTypes_kAudio, Steinberg_Vst_BusDirections_kOutput, 0,
                                   outputActive);
    Steinberg_Vst_ProcessSetup setup{Steinberg_Vst_ProcessModes_kRealtime, Steinberg_Vst_SymbolicSampleSizes_kSample32,
                                     4096, sampleRate};
    FUZZ_CHECK(audio->lpVtbl->setupProcessing(audio, &setup) == Steinberg_kResultOk);
    FUZZ_CHECK(component->lpVtbl->setActive(component, 1) == Steinberg_kResultOk);
  }

  Steinberg_FUnknown context{nullptr};  // never called: only its address matters
  Steinberg_Vst_IComponent* component = nullptr;
  Steinberg_Vst_IAudioProcessor* audio = nullptr;
};

struct FuzzController {
  FuzzController() {
    controller =
        fuzzModule().create<Steinberg_Vst_IEditController>(fuzzModule().classId(1), Steinberg_Vst_IEditController_iid);
    FUZZ_CHECK(controller != nullptr);
    FUZZ_CHECK(controller->lpVtbl->initialize(controller, &context) == Steinberg_kResultOk);
  }
  ~FuzzController() {
    controller->lpVtbl->terminate(controller);
    FUZZ_CHECK(controller->lpVtbl->release(controller) == 0);
  }
  FuzzController(const FuzzController&) = delete;
  FuzzController& operator=(const FuzzController&) = delete;

  Steinberg_FUnknown context{nullptr};
  Steinberg_Vst_IEditController* controller = nullptr;
};
