// IPluginFactory, IPluginFactory2 and IPluginFactory3 as one method table: each
// extends the previous one, so the IPluginFactory3 table serves all three.
#pragma once

#include "abi/funknown.h"
#include "abi/records.h"

// Three ids lead to one table: a caller that asked for the oldest interface simply uses fewer of
// its slots.
inline constexpr Steinberg_UidImage Steinberg_IPluginFactory_iid =
    Steinberg_inlineUid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
inline constexpr Steinberg_UidImage Steinberg_IPluginFactory2_iid =
    Steinberg_inlineUid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
inline constexpr Steinberg_UidImage Steinberg_IPluginFactory3_iid =
    Steinberg_inlineUid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
// New versions only add slots at the end. Placing a method among the older ones would shift the
// slots that callers of IPluginFactory already use.
struct Steinberg_IPluginFactory3Vtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
  // IPluginFactory
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getFactoryInfo)(void* thisInterface, Steinberg_PFactoryInfo* info);
  // The class info methods all take an index from 0 to this count minus 1.
  Steinberg_int32(SMTG_STDMETHODCALLTYPE* countClasses)(void* thisInterface);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getClassInfo)(void* thisInterface, Steinberg_int32 index,
                                                          Steinberg_PClassInfo* info);
  // Both ids are typed as strings but carry 16 raw bytes. They may contain zeros and have no
  // terminator, so string functions must not be used on them.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* createInstance)(void* thisInterface, Steinberg_FIDString cid,
                                                            Steinberg_FIDString iid, void** obj);
  // IPluginFactory2
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getClassInfo2)(void* thisInterface, Steinberg_int32 index,
                                                           Steinberg_PClassInfo2* info);
  // IPluginFactory3
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getClassInfoUnicode)(void* thisInterface, Steinberg_int32 index,
                                                                 Steinberg_PClassInfoW* info);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* setHostContext)(void* thisInterface, Steinberg_FUnknown* context);
};
struct Steinberg_IPluginFactory3 {
  const Steinberg_IPluginFactory3Vtbl* lpVtbl;
};
// The older interfaces are prefixes of the newest one.
using Steinberg_IPluginFactory = Steinberg_IPluginFactory3;
using Steinberg_IPluginFactory2 = Steinberg_IPluginFactory3;

// Three FUnknown slots, then four, one and two from the successive factory versions make 10.
static_assert(sizeof(Steinberg_IPluginFactory3Vtbl) == 10 * sizeof(void*));
static_assert(offsetof(Steinberg_IPluginFactory3Vtbl, createInstance) == 6 * sizeof(void*));
// Slot 7 is the first beyond IPluginFactory, which ends with createInstance at slot 6.
static_assert(offsetof(Steinberg_IPluginFactory3Vtbl, getClassInfo2) == 7 * sizeof(void*));
