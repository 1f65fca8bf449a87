// The module's entry and exit, the factory, creation and references.
#include <cstring>
#include <limits>

#include "abi/constants.h"
#include "abi/result.h"
#include "fuzz_bundle.h"
#include "fuzz_check.h"
#include "host/module_flavour.h"
#include "host_modes.h"
#include "order_ops.h"
#include "order_program.h"

using namespace vst3host;

namespace {

using Entry = bool (*)(void*);
using Exit = bool (*)();
using GetFactory = Steinberg_IPluginFactory* (*)();

// The loader's own entry stays: at most this many more, each left again.
constexpr int mostExtraEntries = 4;
// Valid indexes are 0, the processor class, and 1, the controller class; createObject tells the
// two apart by classId(0) and classId(1).
constexpr int classCount = 2;
// Preset in an output pointer before a call, so that a pointer left alone can be told from one set
// to null. Both outcomes are expected, depending on why the call was refused.
void* const unwritten = reinterpret_cast<void*>(0x5A5A5A5A);

// The same pointer before, between and after module entries.
void checkFactoryPointer(const Program& p) {
  // Looked up once per process and kept across inputs; the call below is made afresh each time, so
  // a factory that moved after an entry or exit would show.
  static const auto getFactory = reinterpret_cast<GetFactory>(fuzzedBundle().symbol("GetPluginFactory"));
  FUZZ_CHECK(getFactory != nullptr);
  FUZZ_CHECK(moduleCall(getFactory) == reinterpret_cast<Steinberg_IPluginFactory*>(p.factory));
}

// Half the draws come from the edges: both valid indexes, the first one past them, -1 and the two
// extremes. The rest are arbitrary 32-bit values.
Steinberg_int32 fuzzedIndex(FuzzedDataProvider& in) {
  constexpr Steinberg_int32 indexes[] = {
      0, 1, 2, -1, std::numeric_limits<Steinberg_int32>::min(), std::numeric_limits<Steinberg_int32>::max()};
  return in.ConsumeBool() ? in.PickValueInArray(indexes) : in.ConsumeIntegral<Steinberg_int32>();
}

// A class record in any of its three forms: written whole for an index in
// the list, left alone with kInvalidArgument for any other.
template <typename Record, typename Call>
void checkClassInfo(Steinberg_int32 index, Call call) {
  // Kept as the comparison copy: info starts as the same record, so the memcmp after a refusal
  // shows whether the call wrote to it.
  const Record filled = filledRecord<Record>();
  Guarded<Record> info(filled);
  const Steinberg_tresult answer = moduleCall([&] { return call(index, info.get()); });
  FUZZ_CHECK(info.guardsIntact());
  if (index < 0 || index >= classCount) {
    FUZZ_CHECK(answer == Steinberg_kInvalidArgument);
    FUZZ_CHECK(std::memcmp(info.get(), &filled, sizeof(Record)) == 0);
    return;
  }
  FUZZ_CHECK(answer == Steinberg_kResultOk);
  // The class ID is 16 raw bytes that may contain zeros, so it is compared by length and not as a
  // string.
  FUZZ_CHECK(std::memcmp(info->cid, fuzzedBundle().classId(index).bytes, 16) == 0);
  // The search is bounded by the field, so a text without a terminator fails the check instead of
  // being read past its end.
  FUZZ_CHECK(std::memchr(info->category, 0, sizeof(info->category)) != nullptr);
}

}  // namespace

void enterModule(Program& p) {
  p.begin();
  checkFactoryPointer(p);
  // With four extra entries held, the step ends without calling the module, which bounds what is
  // left to balance with exits.
  if (p.extraEntries >= mostExtraEntries) return;
  static const auto entry = reinterpret_cast<Entry>(fuzzedBundle().symbol(systemFlavour.entry));
  FUZZ_CHECK(entry != nullptr);
  FUZZ_CHECK(moduleCall([] { return entry(nullptr); }));
  ++p.extraEntries;
  checkFactoryPointer(p);
}

void leaveModule(Program& p) {
  p.begin();
  // An exit is called only against an extra entry counted in enterModule. Without this return the
  // loader's own entry could be given back while its objects and factory are still in use.
  if (p.extraEntries == 0) return;
  static const auto exit = reinterpret_cast<Exit>(fuzzedBundle().symbol(systemFlavour.exit));
  FUZZ_CHECK(exit != nullptr);
  FUZZ_CHECK(moduleCall(exit));
  --p.extraEntries;
  checkFactoryPointer(p);
}

void factoryCall(Program& p) {
  p.begin();
  Steinberg_IPluginFactory3* f = p.factory;
  switch (p.in.ConsumeIntegralInRange(0, 7)) {
    case 0: FUZZ_CHECK(MODULE_CALL(f, countClasses) == classCount); break;
    case 1: {
      Guarded<Steinberg_PFactoryInfo> info(filledRecord<Steinberg_PFactoryInfo>());
      FUZZ_CHECK(MODULE_CALL(f, getFactoryInfo, info.get()) == Steinberg_kResultOk);
      FUZZ_CHECK(info.guardsIntact());
      FUZZ_CHECK(info->flags == Steinberg_PFactoryInfo_kUnicode);
      FUZZ_CHECK(std::memchr(info->vendor, 0, sizeof(info->vendor)) != nullptr);
      FUZZ_CHECK(std::memchr(info->url, 0, sizeof(info->url)) != nullptr);
      FUZZ_CHECK(std::memchr(info->email, 0, sizeof(info->email)) != nullptr);
      break;
    }
    case 2:
      checkClassInfo<Steinberg_PClassInfo>(fuzzedIndex(p.in), [f](Steinberg_int32 i, Steinberg_PClassInfo* r) {
        return f->lpVtbl->getClassInfo(f, i, r);
      });
      break;
    case 3:
      checkClassInfo<Steinberg_PClassInfo2>(fuzzedIndex(p.in), [f](Steinberg_int32 i, Steinberg_PClassInfo2* r) {
        return f->lpVtbl->getClassInfo2(f, i, r);
      });
      break;
    case 4:
      checkClassInfo<Steinberg_PClassInfoW>(fuzzedIndex(p.in), [f](Steinberg_int32 i, Steinberg_PClassInfoW* r) {
        return f->lpVtbl->getClassInfoUnicode(f, i, r);
      });
      break;
    case 5: {
      const GuardedId iid = fuzzedId(p.in);
      Guarded<void*> obj(unwritten);
      const Steinberg_tresult answer = MODULE_CALL(f, queryInterface, iid.bytes(), obj.get());
      FUZZ_CHECK(obj.guardsIntact());
      const bool offered =
          uidEqual(iid.bytes(), Steinberg_FUnknown_iid) || uidEqual(iid.bytes(), Steinberg_IPluginFactory_iid) ||
          uidEqual(iid.bytes(), Steinberg_IPluginFactory2_iid) || uidEqual(iid.bytes(), Steinberg_IPluginFactory3_iid);
      FUZZ_CHECK(answer == (offered ? Steinberg_kResultOk : Steinberg_kNoInterface));
      // All four accepted IDs must yield the same pointer, the factory itself. A refusal must
      // write null, since the preset value is not null and leaving it alone fails here.
      FUZZ_CHECK(*obj == (offered ? static_cast<void*>(f) : nullptr));
      break;
    }
    case 6:
      // The factory is static: it counts nothing.
      FUZZ_CHECK(MODULE_CALL(f, addRef) == 1);
      FUZZ_CHECK(MODULE_CALL(f, release) == 1);
      break;
    default: {
      Steinberg_FUnknown* context = p.in.ConsumeBool() ? p.context.get() : nullptr;
      // The answer is the same for a context and for null.
      FUZZ_CHECK(MODULE_CALL(f, setHostContext, context) == Steinberg_kNotImplemented);
      break;
    }
  }
  checkFactoryPointer(p);
}

void createObject(Program& p) {
  // 0 names the processor class, 1 the controller class, 2 the controller class as a live
  // processor reports it, and 3 takes an ID from fuzzedId in place of named.
  const int classChoice = p.in.ConsumeIntegralInRange(0, 3);
  Steinberg_UidImage named = fuzzedBundle().classId(classChoice == 0 ? 0 : 1);
  if (classChoice == 2) {
    // The class a processor names, as a host finds the controller.
    const int slot = p.processorSlot();
    p.begin(ObjectKind::processor, slot, Touch::host);
    Guarded<Steinberg_UidImage> cid;
    FUZZ_CHECK(MODULE_CALL(p.processors[slot].processor(), getControllerClassId, cid->bytes) == Steinberg_kResultOk);
    FUZZ_CHECK(cid.guardsIntact());
    named = *cid;
  }
  const GuardedId cid = classChoice == 3 ? fuzzedId(p.in) : GuardedId(named);
  const GuardedId iid = fuzzedId(p.in);
  // Drawn before the call, so the bytes taken from the input do not depend on whether the module
  // creates anything.
  const int slotChoice = p.in.ConsumeIntegralInRange(0, 2);
  p.begin();

  Guarded<void*> obj(unwritten);
  const Steinberg_tresult answer = MODULE_CALL(p.factory, createInstance, cid.bytes(), iid.bytes(), obj.get());
  FUZZ_CHECK(obj.guardsIntact());
  // Judged by the bytes actually passed, not by classChoice: fuzzedId can itself return one of the
  // two class IDs, and creation must then succeed as for a direct choice.
  const bool processor = uidEqual(cid.bytes(), fuzzedBundle().classId(0));
  const bool controller = uidEqual(cid.bytes(), fuzzedBundle().classId(1));
  if (!processor && !controller) {
    // An unknown class must set the pointer to null. This differs from a known class asked for an
    // interface it does not create, where the pointer must stay as it was.
    FUZZ_CHECK(answer == Steinberg_kNoInterface && *obj == nullptr);
    return;
  }
  const ObjectKind kind = processor ? ObjectKind::processor : ObjectKind::controller;
  const InterfaceName name = interfaceNamed(kind, iid.bytes());
  // IMidiMapping on the controller takes this path: the object has the interface, but atCreation
  // is false, so createInstance must refuse it.
  if (name.index < 0 || !name.atCreation) {
    FUZZ_CHECK(answer == Steinberg_kNoInterface && *obj == unwritten);
    return;
  }
  FUZZ_CHECK(answer == Steinberg_kResultOk && *obj != nullptr && *obj != unwritten);
  // There are three processor slots but two controller slots, so for a controller the choices 0, 1
  // and 2 become slots 0, 1 and 0.
  const int slot = processor ? slotChoice : slotChoice % 2;
  if (!p.object(kind, slot).live()) {
    p.adopt(kind, slot, name.index, *obj);
    return;
  }
  // No slot for it: a host that only looked.
  auto* unknown = static_cast<Steinberg_FUnknown*>(*obj);
  // A new object carries exactly one reference, so this single release must bring the count to 0.
  // A higher answer would mean a reference nobody holds, and the object would leak.
  FUZZ_CHECK(MODULE_CALL(unknown, release) == 0);
}

void queryObject(Program& p) {
  const Program::Target t = p.anySlot();
  p.begin(t.kind, t.slot, Touch::references);
  const int through = p.object(t.kind, t.slot).pickHeld(p.in);
  const GuardedId iid = fuzzedId(p.in);
  // A refused query adds nothing to taken; a successful one does, so that releaseReference may
  // later give that reference back.
  if (p.query(t.kind, t.slot, through, iid.bytes()) != nullptr) ++p.object(t.kind, t.slot).taken;
}

// While the worker changes the count it holds at most one reference more.
void addReference(Program& p) {
  const Program::Target t = p.anySlot();
  p.begin(t.kind, t.slot, Touch::references);
  HeldObject& o = p.object(t.kind, t.slot);
  // The count belongs to the object, not to the interface, so it is checked against the same total
  // whichever held pointer is used. With references at 2 the answer must be 3, or 3 or 4 while the
  // worker churns this object.
  const Steinberg_uint32 count = MODULE_CALL(o.through(o.pickHeld(p.in)), addRef);
  ++o.references;
  ++o.taken;
  if (p.background.churns(t.kind, t.slot))
    FUZZ_CHECK(count == o.references || count == o.references + 1);
  else
    FUZZ_CHECK(count == o.references);
}

void releaseReference(Program& p) {
  const Program::Target t = p.anySlot();
  HeldObject& o = p.object(t.kind, t.slot);
  // References not counted in taken are out of reach here, so this step cannot give back one that
  // the harness still relies on elsewhere.
  if (o.taken == 0) return;
  p.begin(t.kind, t.slot, Touch::references);
  // The pointer used need not be the one the reference was taken through. With references at 3 the
  // answer must be 2, or 2 or 3 while the worker churns.
  const Steinberg_uint32 count = MODULE_CALL(o.through(o.pickHeld(p.in)), release);
  --o.references;
  --o.taken;
  if (p.background.churns(t.kind, t.slot))
    FUZZ_CHECK(count == o.references || count == o.references + 1);
  else
    FUZZ_CHECK(count == o.references);
}

void dropObject(Program& p) {
  const bool controller = p.in.ConsumeBool();
  const int slot = p.in.ConsumeIntegralInRange(0, controller ? 1 : 2);
  const ObjectKind kind = controller ? ObjectKind::controller : ObjectKind::processor;
  // An empty slot makes the step do nothing, though its two choices have already been read from
  // the input.
  if (!p.object(kind, slot).live()) return;
  p.drop(kind, slot);
}
