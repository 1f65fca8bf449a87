// An object at the ABI begins with one method-table pointer per interface; an
// interface pointer is the address of one of those members. Each object lists
// its interfaces once, as a map from IID to member, and its queryInterface,
// its creation and the step back from an interface pointer to the record all
// come from that map and those member pointers.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <tuple>

#include "abi/funknown.h"
#include "abi/result.h"
#include "abi/uid.h"
#include "atomic_field.h"

// The record that a method-table member belongs to.
template <auto Member>
struct interfaceMember;
template <typename Record, typename Vtbl, const Vtbl* Record::*Member>
struct interfaceMember<Member> {
  using record = Record;
};
template <auto Member>
using recordOfMember = typename interfaceMember<Member>::record;

// The record from an interface pointer entered through Member: it starts as
// far before the pointer as Member lies after the record's start. The distance
// is measured on a constant record, so no offset is written by hand; the
// compiler folds it to a constant.
template <auto Member>
inline recordOfMember<Member>* recordOf(void* thisInterface) {
  using Record = recordOfMember<Member>;
  static constexpr Record probe{};
  const std::ptrdiff_t offset = reinterpret_cast<const char*>(&(probe.*Member)) - reinterpret_cast<const char*>(&probe);
  return reinterpret_cast<Record*>(static_cast<char*>(thisInterface) - offset);
}

// One line of an object's interface map: the IID and the member whose address
// answers it. atCreation false: offered by queryInterface only, not by the
// factory's createInstance.
template <typename Record, typename Vtbl>
struct interfaceEntry {
  const Steinberg_UidImage& iid;
  const Vtbl* Record::*member;
  bool atCreation = true;
};
template <typename Record, typename Vtbl>
interfaceEntry(const Steinberg_UidImage&, const Vtbl* Record::*, bool = true) -> interfaceEntry<Record, Vtbl>;

template <typename Record, typename... Vtbls>
class interfaceMap {
 public:
  using recordType = Record;

  constexpr explicit interfaceMap(interfaceEntry<Record, Vtbls>... entries) : entries_(entries...) {}

  // The interface pointer that iid names in record, or null.
  void* find(Record& record, const char* iid) const {
    void* found = nullptr;
    const auto match = [&](const auto& e) {
      if (found == nullptr && uidEqual(iid, e.iid)) found = &(record.*e.member);
    };
    std::apply([&](const auto&... e) { (match(e), ...); }, entries_);
    return found;
  }

  bool offeredAtCreation(const char* iid) const {
    bool offered = false;
    const auto match = [&](const auto& e) { offered = offered || (e.atCreation && uidEqual(iid, e.iid)); };
    std::apply([&](const auto&... e) { (match(e), ...); }, entries_);
    return offered;
  }

 private:
  std::tuple<interfaceEntry<Record, Vtbls>...> entries_;
};

// Every queryInterface answers alike: kResultOk with the pointer, or
// kNoInterface with null.
inline Steinberg_tresult queryAnswer(void* found, void** obj) {
  *obj = found;
  return found != nullptr ? Steinberg_kResultOk : Steinberg_kNoInterface;
}

// The FUnknown entries of the interface whose method-table pointer is Member,
// for an object with a refCount that all its interfaces share: one piece of
// code, instantiated per member, so that the entries cannot drift apart. Hosts
// hold references on several threads (a smart pointer released on the audio
// thread while the main thread queries), so the count changes atomically.
// destroy frees the record at count 0.
template <auto Member, const auto& interfaces, void (*destroy)(recordOfMember<Member>*)>
struct unknownEntries {
  using Record = recordOfMember<Member>;

  // [any thread] kResultOk with a counted pointer, or kNoInterface with null;
  // the answer does not depend on the interface the call came through. A match
  // raises the count directly.
  static Steinberg_tresult SMTG_STDMETHODCALLTYPE queryInterface(void* thisInterface, const Steinberg_TUID iid,
                                                                 void** obj) {
    Record* record = recordOf<Member>(thisInterface);
    void* found = interfaces.find(*record, iid);
    if (found != nullptr) atomicAdd(record->refCount, Steinberg_uint32{1});
    return queryAnswer(found, obj);
  }

  // [any thread] The new count of the one count all interfaces share.
  static Steinberg_uint32 SMTG_STDMETHODCALLTYPE addRef(void* thisInterface) {
    return atomicAdd(recordOf<Member>(thisInterface)->refCount, Steinberg_uint32{1});
  }

  // [any thread] The new count; at 0 the record is freed, by the one release
  // that brought it there.
  static Steinberg_uint32 SMTG_STDMETHODCALLTYPE release(void* thisInterface) {
    Record* record = recordOf<Member>(thisInterface);
    const Steinberg_uint32 count = atomicSubtract(record->refCount, Steinberg_uint32{1});
    if (count == 0) destroy(record);
    return count;
  }
};

// The factory's creation branch of one class: kNoInterface for an IID the map
// does not offer at creation and kOutOfMemory, both with nothing allocated and
// *obj untouched; otherwise kResultOk with the pointer iid names in *obj.
// start gives the uncleared record every field it needs, the count of 1 too.
template <typename Map>
Steinberg_tresult createFromMap(const Map& interfaces, void (*start)(typename Map::recordType&),
                                Steinberg_FIDString iid, void** obj) {
  using Record = typename Map::recordType;
  if (!interfaces.offeredAtCreation(iid)) return Steinberg_kNoInterface;
  auto* record = static_cast<Record*>(std::malloc(sizeof(Record)));
  if (record == nullptr) return Steinberg_kOutOfMemory;
  start(*record);
  *obj = interfaces.find(*record, iid);
  return Steinberg_kResultOk;
}
