/*
 * Presents a prepared list of parameter changes to an effect as the input of one block.
 * ScriptedChanges owns the queues in storage and shows them in the order of slots, where a null
 * stands for a queue that is not there. The effect first asks for the count, then for a queue by
 * index, then for its points. The objects are read-only to the effect, and they can be set to give
 * wrong counts or refuse points to test its error handling.
 */
#include "host/parameter_changes.h"

#include "abi/result.h"
#include "host/unknown.h"

namespace vst3host {

namespace {

// Both live with the test's changes for one block: not counted, no interfaces.
using queueUnknown = hostUnknown<ScriptedQueue, Steinberg_Vst_IParamValueQueue>;
using changesUnknown = hostUnknown<ScriptedChanges, Steinberg_Vst_IParameterChanges>;
ScriptedQueue* queueOf(void* thisInterface) { return queueUnknown::self(thisInterface); }
ScriptedChanges* changesOf(void* thisInterface) { return changesUnknown::self(thisInterface); }

Steinberg_Vst_ParamID SMTG_STDMETHODCALLTYPE getParameterId(void* thisInterface) { return queueOf(thisInterface)->id; }

Steinberg_int32 SMTG_STDMETHODCALLTYPE getPointCount(void* thisInterface) {
  return static_cast<Steinberg_int32>(queueOf(thisInterface)->points.size());
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE getPoint(void* thisInterface, Steinberg_int32 index,
                                                  Steinberg_int32* sampleOffset, Steinberg_Vst_ParamValue* value) {
  ScriptedQueue* q = queueOf(thisInterface);
  // Refused calls are counted too. A refusal leaves both outputs unwritten.
  ++q->getPointCalls;
  if (q->failGetPoint || index < 0 || index >= static_cast<Steinberg_int32>(q->points.size()))
    return Steinberg_kInvalidArgument;
  *sampleOffset = q->points[index].first;
  *value = q->points[index].second;
  return Steinberg_kResultOk;
}

// The points are fixed by the owner, so the effect cannot add its own.
Steinberg_tresult SMTG_STDMETHODCALLTYPE addPoint(void*, Steinberg_int32, Steinberg_Vst_ParamValue, Steinberg_int32*) {
  return Steinberg_kNotImplemented;
}

Steinberg_int32 SMTG_STDMETHODCALLTYPE getParameterCount(void* thisInterface) {
  ScriptedChanges* c = changesOf(thisInterface);
  // A countOverride of 0 or more replaces the true count. With two slots and an override of 5, the
  // effect is promised five queues and gets null for indices 2 to 4.
  return c->countOverride >= 0 ? c->countOverride : static_cast<Steinberg_int32>(c->slots.size());
}

Steinberg_Vst_IParamValueQueue* SMTG_STDMETHODCALLTYPE getParameterData(void* thisInterface, Steinberg_int32 index) {
  ScriptedChanges* c = changesOf(thisInterface);
  if (index < 0 || index >= static_cast<Steinberg_int32>(c->slots.size())) return nullptr;
  // May be null within the range as well, where addEmptySlot() put a place without a queue.
  return c->slots[index];
}

Steinberg_Vst_IParamValueQueue* SMTG_STDMETHODCALLTYPE addParameterData(void*, const Steinberg_Vst_ParamID*,
                                                                        Steinberg_int32*) {
  return nullptr;
}

// queueUnknown lists no IDs, so its queryInterface finds no match and answers kNoInterface
// whatever it is asked for.
const Steinberg_Vst_IParamValueQueueVtbl queueVtbl = {
    .queryInterface = queueUnknown::queryInterface,
    .addRef = queueUnknown::addRef,
    .release = queueUnknown::release,
    .getParameterId = getParameterId,
    .getPointCount = getPointCount,
    .getPoint = getPoint,
    .addPoint = addPoint,
};

const Steinberg_Vst_IParameterChangesVtbl changesVtbl = {
    .queryInterface = changesUnknown::queryInterface,
    .addRef = changesUnknown::addRef,
    .release = changesUnknown::release,
    .getParameterCount = getParameterCount,
    .getParameterData = getParameterData,
    .addParameterData = addParameterData,
};

}  // namespace

ScriptedQueue::ScriptedQueue(Steinberg_Vst_ParamID queueId, std::vector<std::pair<std::int32_t, double>> queuePoints)
    : Steinberg_Vst_IParamValueQueue{&queueVtbl}, id(queueId), points(std::move(queuePoints)) {}

ScriptedChanges::ScriptedChanges() : Steinberg_Vst_IParameterChanges{&changesVtbl} {}

// The same id may be added more than once and then has several queues. Points keep the order
// given; they are not sorted by offset.
ScriptedQueue& ScriptedChanges::add(Steinberg_Vst_ParamID id, std::vector<std::pair<std::int32_t, double>> points) {
  ScriptedQueue& q = storage.emplace_back(id, std::move(points));
  // slots keeps the address of the element, so storage must be a container that leaves its
  // elements in place as it grows.
  slots.push_back(&q);
  return q;
}

// Counts as a parameter for the effect, but getParameterData() answers null for it.
void ScriptedChanges::addEmptySlot() { slots.push_back(nullptr); }

}  // namespace vst3host
