// The controller's interfaces: IEditController and IMidiMapping.
#pragma once

#include "abi/funknown.h"
#include "abi/records.h"

// These three types appear below only behind pointers, so their layouts are not needed here.
struct Steinberg_IBStream;
struct Steinberg_Vst_IComponentHandler;
struct Steinberg_IPlugView;

// The id a caller hands to queryInterface to get the controller interface.
inline constexpr Steinberg_UidImage Steinberg_Vst_IEditController_iid =
    Steinberg_inlineUid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
// As with every interface table, methods are found by position: the slots must keep this order,
// with the five of IPluginBase in front.
struct Steinberg_Vst_IEditControllerVtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
  // IPluginBase
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* initialize)(void* thisInterface, Steinberg_FUnknown* context);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* terminate)(void* thisInterface);
  // IEditController
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* setComponentState)(void* thisInterface, Steinberg_IBStream* state);
  // This pair carries the controller's own state, whereas setComponentState above receives the
  // state that the processor wrote. The two formats need not match, so the calls cannot stand in
  // for each other.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* setState)(void* thisInterface, Steinberg_IBStream* state);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getState)(void* thisInterface, Steinberg_IBStream* state);
  // Returns the count directly; getParameterInfo takes positions from 0 to this count minus 1.
  Steinberg_int32(SMTG_STDMETHODCALLTYPE* getParameterCount)(void* thisInterface);
  // paramIndex is a position in the list, not an id. The methods after this one take the id that
  // the filled record gives, and the two numbers may differ.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getParameterInfo)(void* thisInterface, Steinberg_int32 paramIndex,
                                                              Steinberg_Vst_ParameterInfo* info);
  // string is the output here. As an array parameter it is only a pointer, so the compiler does
  // not check that the caller's buffer has room for 128 units.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getParamStringByValue)(void* thisInterface, Steinberg_Vst_ParamID id,
                                                                   Steinberg_Vst_ParamValue valueNormalized,
                                                                   Steinberg_String128 string);
  // The reverse direction: string is the input, and the normalized value comes back through the
  // last pointer.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getParamValueByString)(void* thisInterface, Steinberg_Vst_ParamID id,
                                                                   Steinberg_TChar* string,
                                                                   Steinberg_Vst_ParamValue* valueNormalized);
  // Returns the converted value itself, so an unknown id cannot be reported as an error code.
  // Normalized values run from 0 to 1; with a linear range of 0 to 200, 0.25 would be 50 in plain
  // units.
  Steinberg_Vst_ParamValue(SMTG_STDMETHODCALLTYPE* normalizedParamToPlain)(void* thisInterface,
                                                                           Steinberg_Vst_ParamID id,
                                                                           Steinberg_Vst_ParamValue valueNormalized);
  // The inverse of normalizedParamToPlain; a value sent through both should come back the same,
  // apart from rounding.
  Steinberg_Vst_ParamValue(SMTG_STDMETHODCALLTYPE* plainParamToNormalized)(void* thisInterface,
                                                                           Steinberg_Vst_ParamID id,
                                                                           Steinberg_Vst_ParamValue plainValue);
  Steinberg_Vst_ParamValue(SMTG_STDMETHODCALLTYPE* getParamNormalized)(void* thisInterface, Steinberg_Vst_ParamID id);
  // The value is normalized, as in getParamNormalized, so a plain value must be converted first.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* setParamNormalized)(void* thisInterface, Steinberg_Vst_ParamID id,
                                                                Steinberg_Vst_ParamValue value);
  // Hands over the host object through which the controller reports edits made by the user.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* setComponentHandler)(void* thisInterface,
                                                                 Steinberg_Vst_IComponentHandler* handler);
  // Returns the view pointer directly, and null when there is no view for that name.
  Steinberg_IPlugView*(SMTG_STDMETHODCALLTYPE* createView)(void* thisInterface, Steinberg_FIDString name);
};
struct Steinberg_Vst_IEditController {
  const Steinberg_Vst_IEditControllerVtbl* lpVtbl;
};
// Five inherited slots and thirteen of its own make 18.
static_assert(sizeof(Steinberg_Vst_IEditControllerVtbl) == 18 * sizeof(void*));
static_assert(offsetof(Steinberg_Vst_IEditControllerVtbl, getParameterInfo) == 9 * sizeof(void*));
// Only createView follows this slot, so the check covers the order of nearly the whole table.
static_assert(offsetof(Steinberg_Vst_IEditControllerVtbl, setComponentHandler) == 16 * sizeof(void*));

inline constexpr Steinberg_UidImage Steinberg_Vst_IMidiMapping_iid =
    Steinberg_inlineUid(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
// MIDI mapping is an interface of its own beside the edit controller and starts from FUnknown, so
// it has no initialize or terminate slots.
struct Steinberg_Vst_IMidiMappingVtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
  // IMidiMapping
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getMidiControllerAssignment)(void* thisInterface, Steinberg_int32 busIndex,
                                                                         Steinberg_int16 channel,
                                                                         Steinberg_Vst_CtrlNumber midiControllerNumber,
                                                                         Steinberg_Vst_ParamID* id);
};
struct Steinberg_Vst_IMidiMapping {
  const Steinberg_Vst_IMidiMappingVtbl* lpVtbl;
};
// One method after the three FUnknown slots.
static_assert(sizeof(Steinberg_Vst_IMidiMappingVtbl) == 4 * sizeof(void*));
