/*
 * Plays one fuzz input as a run of module calls and checks their answers against the model kept in
 * the slots. run picks the operations; they fill slots through ensure and adopt, call begin before
 * touching an object so that a clashing worker job stops and a compatible one gets its steps, and
 * count references through query and drop. The worker must be idle before checkCounts. finish
 * empties the slots in the same way.
 */
#include "order_program.h"

#include <cstdio>
#include <cstdlib>

#include "abi/result.h"
#include "fuzz_bundle.h"
#include "fuzz_check.h"
#include "host_modes.h"
#include "order_ops.h"
#include "order_worker.h"

namespace {

// What *obj holds before a call that may leave it alone.
void* const unwritten = reinterpret_cast<void*>(0x5A5A5A5A);

// Whether the worker's job may go on beside this touch of the same object. Two process calls never
// overlap, so a process job stops for one, while a references job stops just for drop.
bool goesWith(Background::Job job, Touch touch) {
  switch (job) {
    case Background::Job::process: return touch == Touch::state || touch == Touch::references;
    case Background::Job::saveState:
      return touch == Touch::state || touch == Touch::references || touch == Touch::process;
    case Background::Job::references: return touch != Touch::drop;
    default: return true;
  }
}

}  // namespace

Program::Program(FuzzedDataProvider& input) : in(input), factory(fuzzedBundle().factory()) {}

HeldObject& Program::object(ObjectKind kind, int slot) {
  if (kind == ObjectKind::processor) return processors[slot];
  return controllers[slot];
}

int Program::ensure(ObjectKind kind, int slot) {
  if (!object(kind, slot).live()) create(kind, slot);
  return slot;
}

int Program::processorSlot() { return ensure(ObjectKind::processor, in.ConsumeIntegralInRange(0, 2)); }

int Program::controllerSlot() { return ensure(ObjectKind::controller, in.ConsumeIntegralInRange(0, 1)); }

Program::Target Program::anySlot() {
  if (in.ConsumeBool()) return {ObjectKind::controller, controllerSlot()};
  return {ObjectKind::processor, processorSlot()};
}

void Program::create(ObjectKind kind, int slot) {
  const bool processor = kind == ObjectKind::processor;
  const GuardedId cid(fuzzedBundle().classId(processor ? 0 : 1));
  const GuardedId iid(processor ? Steinberg_Vst_IComponent_iid : Steinberg_Vst_IEditController_iid);
  Guarded<void*> obj(nullptr);
  FUZZ_CHECK(MODULE_CALL(factory, createInstance, cid.bytes(), iid.bytes(), obj.get()) == Steinberg_kResultOk);
  FUZZ_CHECK(*obj != nullptr && obj.guardsIntact());
  adopt(kind, slot, 0, *obj);
}

// The slot must be empty, as the reset forgets held pointers. createInstance's reference is the
// first; each needed interface still null adds one through query, so a processor taken in at index
// 0 ends with two and a controller at index 0 with one.
void Program::adopt(ObjectKind kind, int slot, int index, void* pointer) {
  if (kind == ObjectKind::processor) {
    processors[slot] = ProcessorSlot{};
    processors[slot].expectedSave = defaultValues();
  } else {
    controllers[slot] = ControllerSlot{};
    controllers[slot].values = defaultPlainValues();
  }
  HeldObject& o = object(kind, slot);
  o.pointers[index] = pointer;
  o.references = 1;
  const int needed = kind == ObjectKind::processor ? 2 : 1;
  for (int m = 0; m < needed; ++m)
    if (o.pointers[m] == nullptr) {
      const GuardedId iid(iidOfInterface(kind, m));
      FUZZ_CHECK(query(kind, slot, index, iid.bytes()) != nullptr);
    }
}

void* Program::query(ObjectKind kind, int slot, int through, const char* iid) {
  HeldObject& o = object(kind, slot);
  // The marker tells a refusal that wrote null from one that left the pointer alone.
  Guarded<void*> obj(unwritten);
  Steinberg_FUnknown* unknown = o.through(through);
  const Steinberg_tresult answer = MODULE_CALL(unknown, queryInterface, iid, obj.get());
  FUZZ_CHECK(obj.guardsIntact());
  const InterfaceName name = interfaceNamed(kind, iid);
  if (name.index < 0) {
    FUZZ_CHECK(answer == Steinberg_kNoInterface && *obj == nullptr);
    return nullptr;
  }
  FUZZ_CHECK(answer == Steinberg_kResultOk && *obj != nullptr);
  void*& known = o.pointers[name.index];
  if (known == nullptr) known = *obj;
  FUZZ_CHECK(*obj == known);
  ++o.references;
  return *obj;
}

void Program::drop(ObjectKind kind, int slot) {
  begin(kind, slot, Touch::drop);
  HeldObject& o = object(kind, slot);
  // Releases rotate through the held interfaces, which must share one count: with pointers 0 and 1
  // and three references, they go through 0, 1, 0 and answer 2, 1, 0.
  for (int i = 0; o.references > 0; i = (i + 1) % HeldObject::maxInterfaces) {
    if (o.pointers[i] == nullptr) continue;
    const Steinberg_uint32 count = MODULE_CALL(o.through(i), release);
    --o.references;
    FUZZ_CHECK(count == o.references);
  }
  if (kind == ObjectKind::processor)
    processors[slot] = ProcessorSlot{};
  else
    controllers[slot] = ControllerSlot{};
}

void Program::begin(ObjectKind kind, int slot, Touch touch) {
  // Stopping before the kick denies a clashing job its steps. If an earlier begin already kicked
  // it, stopBackground waits for those steps first.
  if (background.on(kind, slot) && !goesWith(background.job, touch)) stopBackground();
  begin();
}

void Program::begin() {
  // An operation on two objects calls begin twice, yet the job gets its steps once; run resets the
  // flag.
  if (kicked_) return;
  kicked_ = true;
  if (background.job != Background::Job::none) worker().kick(background.steps);
}

void Program::stopBackground() {
  worker().clearJob();
  background = Background{};
}

void Program::checkCounts() {
  for (int k = 0; k < 2; ++k) {
    const ObjectKind kind = k == 0 ? ObjectKind::processor : ObjectKind::controller;
    for (int slot = 0; slot < (k == 0 ? 3 : 2); ++slot) {
      HeldObject& o = object(kind, slot);
      if (!o.live() || background.churns(kind, slot)) continue;
      int first = -1, last = -1;
      for (int i = 0; i < HeldObject::maxInterfaces; ++i)
        if (o.pointers[i] != nullptr) {
          if (first < 0) first = i;
          last = i;
        }
      // Adding through the first interface and releasing through the last checks that both share
      // one count, and leaves it unchanged.
      FUZZ_CHECK(MODULE_CALL(o.through(first), addRef) == o.references + 1);
      FUZZ_CHECK(MODULE_CALL(o.through(last), release) == o.references);
    }
  }
  for (int h = 0; h < 2; ++h) {
    // Starts with the harness's own reference: if both controllers hold handler 0, its count must
    // be 3 and handler 1's must be 1.
    Steinberg_uint32 holders = 1;
    for (const ControllerSlot& c : controllers)
      if (c.live() && c.handler == h) ++holders;
    FUZZ_CHECK(handlers[h]->refCount == holders);
    FUZZ_CHECK(handlers[h]->editCalls == 0);
  }
}

void Program::run() {
  static const bool trace = std::getenv("ORDER_TRACE") != nullptr;
  while (in.remaining_bytes() > 0) {
    const std::size_t index = in.ConsumeIntegralInRange<std::size_t>(0, operations.size() - 1);
    const NamedOperation& operation = operations[index];
    if (trace) std::fprintf(stderr, "order: %s\n", operation.name);
    kicked_ = false;
    {
      // Takes input on every pass, so the loop ends; the scope restores the harness's modes before
      // the checks.
      HostModes modes(fuzzedModes(in));
      operation.run(*this);
    }
    worker().wait();
    checkCounts();
  }
  finish();
}

void Program::finish() {
  stopBackground();
  for (int slot = 0; slot < 3; ++slot) {
    ProcessorSlot& p = processors[slot];
    if (!p.live()) continue;
    // Deactivation precedes terminate, and must succeed on a processor that was never initialized
    // too.
    FUZZ_CHECK(MODULE_CALL(p.processor(), setActive, 0) == Steinberg_kResultOk);
    if (p.initialized) FUZZ_CHECK(MODULE_CALL(p.processor(), terminate) == Steinberg_kResultOk);
    drop(ObjectKind::processor, slot);
  }
  for (int slot = 0; slot < 2; ++slot) {
    ControllerSlot& c = controllers[slot];
    if (!c.live()) continue;
    if (c.initialized) FUZZ_CHECK(MODULE_CALL(c.edit(), terminate) == Steinberg_kResultOk);
    drop(ObjectKind::controller, slot);
  }
  // With every slot empty, each handler must be back to one reference.
  checkCounts();
  while (extraEntries > 0) leaveModule(*this);
}
