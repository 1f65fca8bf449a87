// The worker's jobs: blocks on a processor while the main thread saves and
// restores it, saves of a processor while the main thread processes or saves
// it too, and references taken and given back on any object while the main
// thread makes any call but the last release.
#include <memory>

#include "abi/result.h"
#include "fuzz_check.h"
#include "fuzzed_block.h"
#include "host_modes.h"
#include "order_ops.h"
#include "order_program.h"
#include "order_worker.h"

using namespace vst3host;

namespace {

// The pointers of the job's object, copied: the main thread may add more.
std::function<void()> referencesJob(const HeldObject& o, ObjectKind kind) {
  return [pointers = o.pointers, kind] {
    for (int i = 0; i < HeldObject::maxInterfaces; ++i) {
      auto* unknown = static_cast<Steinberg_FUnknown*>(pointers[i]);
      if (unknown == nullptr) continue;
      // One reference at a time, besides at least one the harness holds.
      FUZZ_CHECK(MODULE_CALL(unknown, addRef) >= 2);
      FUZZ_CHECK(MODULE_CALL(unknown, release) >= 1);
      const GuardedId iid(iidOfInterface(kind, i));
      Guarded<void*> obj(nullptr);
      FUZZ_CHECK(MODULE_CALL(unknown, queryInterface, iid.bytes(), obj.get()) == Steinberg_kResultOk);
      FUZZ_CHECK(*obj == pointers[i] && obj.guardsIntact());
      FUZZ_CHECK(MODULE_CALL(unknown, release) >= 1);
    }
  };
}

}  // namespace

void startBackground(Program& p) {
  p.stopBackground();
  Background job;
  job.steps = p.in.ConsumeIntegralInRange(1, 3);
  std::function<void()> step;
  switch (p.in.ConsumeIntegralInRange(0, 2)) {
    case 0: {
      job.job = Background::Job::process;
      job.slot = p.processorSlot();
      ProcessorSlot& s = p.processors[job.slot];
      auto block = std::make_shared<const FuzzedBlock>(p.in, fuzzedSampleCount(p.in));
      const FpuControl modes = fuzzedModes(p.in);
      job.sendsChanges = block->sendsChanges();
      if (job.sendsChanges) s.expectedSave.reset();
      step = [block, audioProcessor = s.audioProcessor(), modes, busesActive = s.busesActive] {
        block->refill();
        HostModes hostModes(modes);
        FUZZ_CHECK(MODULE_CALL(audioProcessor, process, block->data()) == Steinberg_kResultOk);
        block->check(busesActive);
      };
      break;
    }
    case 1: {
      job.job = Background::Job::saveState;
      job.slot = p.processorSlot();
      step = [processor = p.processors[job.slot].processor()] {
        Guarded<MemoryStream> out;
        FUZZ_CHECK(MODULE_CALL(processor, getState, out->stream()) == Steinberg_kResultOk);
        FUZZ_CHECK(out.guardsIntact() && out->writeCalls == 1);
        FUZZ_CHECK(validSavedState(out->bytes));
      };
      break;
    }
    default: {
      job.job = Background::Job::references;
      const Program::Target t = p.anySlot();
      job.kind = t.kind;
      job.slot = t.slot;
      step = referencesJob(p.object(t.kind, t.slot), t.kind);
      break;
    }
  }
  worker().setJob(std::move(step));
  p.background = job;
  p.begin();
}

void stopBackground(Program& p) {
  p.begin();
  p.stopBackground();
}
