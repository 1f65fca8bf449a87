// The base of every interface, and IPluginBase. An interface pointer points at
// a record whose first word points at its method table; every method takes that
// interface pointer first.
#pragma once

#include <cstddef>

#include "abi/types.h"
#include "abi/uid.h"

inline constexpr Steinberg_UidImage Steinberg_FUnknown_iid =
    Steinberg_inlineUid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
struct Steinberg_FUnknownVtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
};
struct Steinberg_FUnknown {
  const Steinberg_FUnknownVtbl* lpVtbl;
};
static_assert(sizeof(Steinberg_FUnknownVtbl) == 3 * sizeof(void*));

inline constexpr Steinberg_UidImage Steinberg_IPluginBase_iid =
    Steinberg_inlineUid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
struct Steinberg_IPluginBaseVtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* initialize)(void* thisInterface, Steinberg_FUnknown* context);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* terminate)(void* thisInterface);
};
struct Steinberg_IPluginBase {
  const Steinberg_IPluginBaseVtbl* lpVtbl;
};
static_assert(sizeof(Steinberg_IPluginBaseVtbl) == 5 * sizeof(void*));
