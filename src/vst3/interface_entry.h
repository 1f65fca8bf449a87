// An object that offers several interfaces begins with one method-table
// pointer per interface; an interface pointer is the address of one of them.
// Entering through the member at byte offset Offset, the record starts Offset
// bytes earlier. The FUnknown entries of every table are this one piece of
// code, instantiated per member, so they cannot drift apart.
#pragma once

#include <cstddef>

#include "vst3/abi/funknown.h"

template <typename Record, std::size_t Offset>
inline Record* recordOf(void* thisInterface) {
  return reinterpret_cast<Record*>(static_cast<char*>(thisInterface) - Offset);
}

// The FUnknown entries of the interface whose method-table pointer lies at
// byte offset Offset of Record. Record has a refCount field; the object
// supplies its one queryInterface routine and the function that frees it at
// count 0.
template <typename Record, std::size_t Offset,
          Steinberg_tresult (*objectQueryInterface)(Record*, const Steinberg_TUID, void**),
          void (*objectDestroy)(Record*)>
struct interfaceEntry {
  // Any thread the host serialises per object. kResultOk with a counted
  // pointer, or kNoInterface with null.
  static Steinberg_tresult SMTG_STDMETHODCALLTYPE queryInterface(void* thisInterface, const Steinberg_TUID iid,
                                                                 void** obj) {
    return objectQueryInterface(recordOf<Record, Offset>(thisInterface), iid, obj);
  }

  // Returns the new count of the one count all interfaces share.
  static Steinberg_uint32 SMTG_STDMETHODCALLTYPE addRef(void* thisInterface) {
    return ++recordOf<Record, Offset>(thisInterface)->refCount;
  }

  // Returns the new count; the record frees itself when it reaches 0.
  static Steinberg_uint32 SMTG_STDMETHODCALLTYPE release(void* thisInterface) {
    Record* record = recordOf<Record, Offset>(thisInterface);
    const Steinberg_uint32 count = --record->refCount;
    if (count == 0) objectDestroy(record);
    return count;
  }
};
