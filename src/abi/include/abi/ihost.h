// Interfaces of the host objects the module calls: streams, parameter changes
// and the component handler. The module never implements these.
#pragma once

#include "abi/funknown.h"

// The id of the stream interface that state is read from and written to.
inline constexpr Steinberg_UidImage Steinberg_IBStream_iid =
    Steinberg_inlineUid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
// The host fills this table and the module calls through it, so a wrong slot order here would make
// the module call the wrong host method.
struct Steinberg_IBStreamVtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
  // IBStream
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* read)(void* thisInterface, void* buffer, Steinberg_int32 numBytes,
                                                  Steinberg_int32* numBytesRead);
  // buffer is not const even though the stream only reads from it, so a caller with const data
  // needs a cast.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* write)(void* thisInterface, void* buffer, Steinberg_int32 numBytes,
                                                   Steinberg_int32* numBytesWritten);
  // pos counts from the place that mode names: the start, the current position or the end. With
  // mode 2, a pos of 0 moves to the end.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* seek)(void* thisInterface, Steinberg_int64 pos, Steinberg_int32 mode,
                                                  Steinberg_int64* result);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* tell)(void* thisInterface, Steinberg_int64* pos);
};
struct Steinberg_IBStream {
  const Steinberg_IBStreamVtbl* lpVtbl;
};
// Three FUnknown slots and four of its own make 7.
static_assert(sizeof(Steinberg_IBStreamVtbl) == 7 * sizeof(void*));

// Declared early because the parameter changes table returns pointers to queues, whose own table
// comes after it.
struct Steinberg_Vst_IParamValueQueue;

inline constexpr Steinberg_UidImage Steinberg_Vst_IParameterChanges_iid =
    Steinberg_inlineUid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
// Holds the changes for one process block, with one queue for each parameter that changes.
// MonoBlock passes such an object on as inputParameterChanges.
struct Steinberg_Vst_IParameterChangesVtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
  // IParameterChanges
  Steinberg_int32(SMTG_STDMETHODCALLTYPE* getParameterCount)(void* thisInterface);
  // index is a position among the changed parameters, from 0 to the count minus 1, not a parameter
  // id; the id comes from the queue.
  Steinberg_Vst_IParamValueQueue*(SMTG_STDMETHODCALLTYPE* getParameterData)(void* thisInterface, Steinberg_int32 index);
  // The id is passed by pointer but is input only. index is an output that receives the position
  // of the queue.
  Steinberg_Vst_IParamValueQueue*(SMTG_STDMETHODCALLTYPE* addParameterData)(void* thisInterface,
                                                                            const Steinberg_Vst_ParamID* id,
                                                                            Steinberg_int32* index);
};
struct Steinberg_Vst_IParameterChanges {
  const Steinberg_Vst_IParameterChangesVtbl* lpVtbl;
};
// Three FUnknown slots and three of its own make 6.
static_assert(sizeof(Steinberg_Vst_IParameterChangesVtbl) == 6 * sizeof(void*));

inline constexpr Steinberg_UidImage Steinberg_Vst_IParamValueQueue_iid =
    Steinberg_inlineUid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
// The changes of one parameter over one block, as a list of points.
struct Steinberg_Vst_IParamValueQueueVtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
  // IParamValueQueue
  Steinberg_Vst_ParamID(SMTG_STDMETHODCALLTYPE* getParameterId)(void* thisInterface);
  // Returns the count directly; the last point, at this count minus 1, holds the value the
  // parameter ends the block with.
  Steinberg_int32(SMTG_STDMETHODCALLTYPE* getPointCount)(void* thisInterface);
  // Gives two outputs: the offset in samples from the start of the block, and the normalized value
  // to reach there.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getPoint)(void* thisInterface, Steinberg_int32 index,
                                                      Steinberg_int32* sampleOffset, Steinberg_Vst_ParamValue* value);
  // Here sampleOffset and value are inputs, and index receives the position of the new point.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* addPoint)(void* thisInterface, Steinberg_int32 sampleOffset,
                                                      Steinberg_Vst_ParamValue value, Steinberg_int32* index);
};
struct Steinberg_Vst_IParamValueQueue {
  const Steinberg_Vst_IParamValueQueueVtbl* lpVtbl;
};
// Three FUnknown slots and four of its own make 7.
static_assert(sizeof(Steinberg_Vst_IParamValueQueueVtbl) == 7 * sizeof(void*));

inline constexpr Steinberg_UidImage Steinberg_Vst_IComponentHandler_iid =
    Steinberg_inlineUid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
// The way back from the controller to the host. One user gesture is a beginEdit, any number of
// performEdit calls and an endEdit, all with the same id.
struct Steinberg_Vst_IComponentHandlerVtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
  // IComponentHandler
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* beginEdit)(void* thisInterface, Steinberg_Vst_ParamID id);
  // The value is normalized, so a controller that works in plain units must convert it before the
  // call.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* performEdit)(void* thisInterface, Steinberg_Vst_ParamID id,
                                                         Steinberg_Vst_ParamValue valueNormalized);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* endEdit)(void* thisInterface, Steinberg_Vst_ParamID id);
  // Takes bit flags that say what has changed, so several changes can go into one call.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* restartComponent)(void* thisInterface, Steinberg_int32 flags);
};
struct Steinberg_Vst_IComponentHandler {
  const Steinberg_Vst_IComponentHandlerVtbl* lpVtbl;
};
// Three FUnknown slots and four of its own make 7.
static_assert(sizeof(Steinberg_Vst_IComponentHandlerVtbl) == 7 * sizeof(void*));
