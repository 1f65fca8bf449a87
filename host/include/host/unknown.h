// FUnknown for the host objects a module is handed: one piece of code for all
// of them. An object answers queryInterface for the IDs it lists (and, so
// asked, adds a reference); one with a refCount member counts its references,
// any other lives as long as its owner and answers every addRef and release
// with 1.
#pragma once

#include "abi/funknown.h"
#include "abi/result.h"
#include "abi/uid.h"

namespace vst3host {

template <typename Object>
concept referenceCounted = requires(Object& object) {
  ++object.refCount;
};

// Object derives from Interface, whose first member is the method-table
// pointer; the method table's first three slots are these three functions.
template <typename Object, typename Interface, const Steinberg_UidImage&... answered>
struct hostUnknown {
  static Object* self(void* thisInterface) { return static_cast<Object*>(static_cast<Interface*>(thisInterface)); }

  static Steinberg_tresult SMTG_STDMETHODCALLTYPE queryInterface(void* thisInterface,
                                                                 [[maybe_unused]] const Steinberg_TUID iid,
                                                                 void** obj) {
    if (!(uidEqual(iid, answered) || ...)) {
      *obj = nullptr;
      return Steinberg_kNoInterface;
    }
    addRef(thisInterface);
    *obj = thisInterface;
    return Steinberg_kResultOk;
  }

  static Steinberg_uint32 SMTG_STDMETHODCALLTYPE addRef(void* thisInterface) {
    if constexpr (referenceCounted<Object>)
      return ++self(thisInterface)->refCount;
    else
      return 1;
  }

  static Steinberg_uint32 SMTG_STDMETHODCALLTYPE release(void* thisInterface) {
    if constexpr (referenceCounted<Object>)
      return --self(thisInterface)->refCount;
    else
      return 1;
  }
};

}  // namespace vst3host
