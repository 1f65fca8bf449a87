// The base of every interface, and IPluginBase. An interface pointer points at
// a record whose first word points at its method table; every method takes that
// interface pointer first.
#pragma once

#include <cstddef>

#include "vst3/abi/types.h"

struct Steinberg_FUnknownVtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
};
struct Steinberg_FUnknown {
  const Steinberg_FUnknownVtbl* lpVtbl;
};
static_assert(sizeof(Steinberg_FUnknownVtbl) == 3 * sizeof(void*));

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
