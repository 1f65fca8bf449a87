// One call-order program: the module's objects it holds (up to three
// processors and two controllers), the host objects it hands them, the
// worker's job, and the checks that follow every operation. The operations
// themselves are in order_ops.h.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "abi/ifactory.h"
#include "guarded.h"
#include "host/component_handler.h"
#include "host/host_context.h"
#include "order_objects.h"

// What an operation does to the object it acts on, which decides whether the
// worker's job on that object may go on beside it.
enum class Touch {
  state,       // setState, getState: they may overlap process and each other
  references,  // queryInterface, addRef, release: any thread
  process,     // process
  host,        // every other call, one at a time and never during process
  drop,        // the last releases
};

// The worker's job, on one object.
struct Background {
  enum class Job { none, process, saveState, references };
  Job job = Job::none;
  ObjectKind kind = ObjectKind::processor;
  int slot = -1;
  int steps = 1;              // per operation
  bool sendsChanges = false;  // a process job's blocks carry parameter changes
  bool on(ObjectKind k, int s) const { return job != Job::none && kind == k && slot == s; }
  // The worker's blocks change the values that processor saves.
  bool changesValues(int s) const { return job == Job::process && sendsChanges && on(ObjectKind::processor, s); }
  // The worker changes that object's count.
  bool churns(ObjectKind k, int s) const { return job == Job::references && on(k, s); }
};

class Program {
 public:
  explicit Program(FuzzedDataProvider& input);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Every operation of the input, then the end of the session as a host ends
  // it: the job cleared, every object terminated and released, every extra
  // module entry left.
  void run();

  // For the operations.

  FuzzedDataProvider& in;
  Steinberg_IPluginFactory3* const factory;
  std::array<ProcessorSlot, 3> processors;
  std::array<ControllerSlot, 2> controllers;
  Guarded<vst3host::HostContext> context;
  std::array<Guarded<vst3host::CountingComponentHandler>, 2> handlers;
  int extraEntries = 0;                                // module entries beyond the loader's own
  std::optional<std::vector<std::uint8_t>> lastSaved;  // the last state a getState wrote whole
  Background background;

  // A slot chosen by the input, its object created the ordinary way when the
  // slot is empty.
  int processorSlot();
  int controllerSlot();
  // That slot, its object created the ordinary way when it is empty.
  int ensure(ObjectKind kind, int slot);
  struct Target {
    ObjectKind kind;
    int slot;
  };
  Target anySlot();
  HeldObject& object(ObjectKind kind, int slot);

  // An operation's start: the worker's job on that object cleared unless it
  // may go on beside the touch, then the job's steps for this operation
  // started. The variant without an object is for calls on the module or the
  // factory.
  void begin(ObjectKind kind, int slot, Touch touch);
  void begin();
  void stopBackground();

  // createInstance's object taken into a slot: the interface it came as, and
  // a counted pointer to each interface the harness calls it through.
  void adopt(ObjectKind kind, int slot, int index, void* pointer);
  // queryInterface through a held interface, checked against the object's
  // table, the pointer handed out before and the answers of a refusal; the
  // reference it adds is the harness's. The pointer, or null.
  void* query(ObjectKind kind, int slot, int through, const char* iid);
  // Every reference the harness holds released, the last answering 0.
  void drop(ObjectKind kind, int slot);

  // After every operation: each object's count as the harness holds it (but
  // for an object whose references the worker changes), each host handler's
  // count one for the harness and one for each controller holding it, and no
  // handler call.
  void checkCounts();

 private:
  void create(ObjectKind kind, int slot);
  void finish();
  bool kicked_ = false;
};
