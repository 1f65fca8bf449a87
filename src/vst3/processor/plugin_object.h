// The audio processor's record. The host sees it through its interfaces; the
// address of each method-table member below is that interface's pointer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/icomponent.h"
#include "abi/ihost.h"
#include "data/parameters.h"
#include "dsp/effect.h"

// The last normalized value taken in for a parameter and its conformed plain value,
// so that a repeated point costs no exp; before the first point, normalized 0 and
// its plain value, so that no flag needs testing.
struct pluginPlainCache {
  double normalized;
  double plain;
};

struct pluginObject {
  const Steinberg_Vst_IComponentVtbl* vtblIComponent;
  const Steinberg_Vst_IAudioProcessorVtbl* vtblIAudioProcessor;
  const Steinberg_Vst_IProcessContextRequirementsVtbl* vtblIProcessContextRequirements;
  Steinberg_uint32 refCount;    // shared by all its interfaces
  Steinberg_FUnknown* context;  // non-null once initialized; borrowed, never called
  ::effect effect;
  float sampleRate;  // Hz, from setupProcessing
  // Plain values by parameterInData index. paramValues belongs to the audio
  // thread; paramValuesSync and the two flags only to whoever holds paramsLock.
  float paramValues[parameterCount];
  float paramValuesSync[parameterCount];
  std::uint8_t paramsLock;       // 0 free, 1 held; touched by atomic exchange only
  std::uint8_t paramsSynced;     // 0: a state call ran since the audio side last reconciled
  std::uint8_t paramsFromState;  // 1: paramValuesSync holds a restored state not yet taken
  std::uint8_t busesActive;      // decided at setActive(true): the effect runs only when set
  std::uint8_t inputBusActive;
  std::uint8_t outputBusActive;
  void* effectMemory;                           // the effect's working memory: this effect needs none
  Steinberg_IBStream* stateStream;              // the stream of the getState call in progress; set under paramsLock
  pluginPlainCache plainCache[parameterCount];  // audio thread only, by parameterInData index
  // Audio thread only. Bit min(i, 63) of laterQueues is set when queue i of
  // the block may hold a point past offset 0 for the intake pass after it; the
  // pass before the block sets it afresh. heldLast is 1 when the last intake
  // pass held the lock, so that paramValues holds nothing the exchange slots lack.
  std::uint64_t laterQueues;
  std::uint8_t heldLast;
};

// The method-table pointers lead the record, in this order.
static_assert(offsetof(pluginObject, vtblIComponent) == 0);
static_assert(offsetof(pluginObject, vtblIAudioProcessor) == sizeof(void*));
static_assert(offsetof(pluginObject, vtblIProcessContextRequirements) == 2 * sizeof(void*));
