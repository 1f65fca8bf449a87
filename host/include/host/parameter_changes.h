// Scripted host parameter changes for one block: a list of queues, each with
// its points, in the order the test gives them. A slot may hold no queue, and a
// queue may refuse its points, as a careless host might.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "abi/ihost.h"

namespace vst3host {

struct ScriptedQueue : Steinberg_Vst_IParamValueQueue {
  ScriptedQueue(Steinberg_Vst_ParamID id, std::vector<std::pair<std::int32_t, double>> points);

  Steinberg_Vst_ParamID id;
  std::vector<std::pair<std::int32_t, double>> points;  // (sample offset, normalized value)
  bool failGetPoint = false;
  int getPointCalls = 0;
};

struct ScriptedChanges : Steinberg_Vst_IParameterChanges {
  ScriptedChanges();

  Steinberg_Vst_IParameterChanges* changes() { return this; }
  ScriptedQueue& add(Steinberg_Vst_ParamID id, std::vector<std::pair<std::int32_t, double>> points);
  void addEmptySlot();  // getParameterData answers null for this index

  std::deque<ScriptedQueue> storage;
  std::vector<ScriptedQueue*> slots;
  std::int32_t countOverride = -1;  // a count other than the slots' (-1: the slots')
};

}  // namespace vst3host
