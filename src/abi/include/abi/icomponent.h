// The processor's interfaces: IComponent, IAudioProcessor and
// IProcessContextRequirements.
#pragma once

#include "abi/funknown.h"
#include "abi/records.h"

// The tables below only pass pointers to the stream, so this declaration is enough and the host
// interfaces need not be included.
struct Steinberg_IBStream;

// The id a caller hands to queryInterface to get the component interface.
inline constexpr Steinberg_UidImage Steinberg_Vst_IComponent_iid =
    Steinberg_inlineUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
// Callers reach a method by its position in this table, so the order and signatures of the slots
// are fixed. Moving, inserting or removing one would make a caller built against the same layout
// run the wrong method.
struct Steinberg_Vst_IComponentVtbl {
  // The first three slots repeat the FUnknown table, so code that knows only Steinberg_FUnknown
  // can still query and count references through this pointer.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
  // IPluginBase
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* initialize)(void* thisInterface, Steinberg_FUnknown* context);
  // Undoes initialize; the two are called as a pair around the working life of the component.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* terminate)(void* thisInterface);
  // IComponent
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getControllerClassId)(void* thisInterface, Steinberg_TUID classId);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* setIoMode)(void* thisInterface, Steinberg_Vst_IoMode mode);
  // Returns the count itself, not a result code. Valid indexes for getBusInfo run from 0 to this
  // count minus 1, for the same type and direction.
  Steinberg_int32(SMTG_STDMETHODCALLTYPE* getBusCount)(void* thisInterface, Steinberg_Vst_MediaType type,
                                                       Steinberg_Vst_BusDirection dir);
  // The caller provides the record behind bus, and the method fills it in.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getBusInfo)(void* thisInterface, Steinberg_Vst_MediaType type,
                                                        Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                                        Steinberg_Vst_BusInfo* bus);
  // inInfo is the question and outInfo the answer, though neither pointer is const.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getRoutingInfo)(void* thisInterface, Steinberg_Vst_RoutingInfo* inInfo,
                                                            Steinberg_Vst_RoutingInfo* outInfo);
  // Switches one bus on or off, while setActive below switches the whole component.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* activateBus)(void* thisInterface, Steinberg_Vst_MediaType type,
                                                         Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                                         Steinberg_TBool state);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* setActive)(void* thisInterface, Steinberg_TBool state);
  // Reads from the stream what getState wrote to one, so the two must agree on the format.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* setState)(void* thisInterface, Steinberg_IBStream* state);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getState)(void* thisInterface, Steinberg_IBStream* state);
};
struct Steinberg_Vst_IComponent {
  const Steinberg_Vst_IComponentVtbl* lpVtbl;
};
// Three FUnknown slots, two of IPluginBase and nine of its own make 14.
static_assert(sizeof(Steinberg_Vst_IComponentVtbl) == 14 * sizeof(void*));
// The first slot after the five inherited ones; a change in the base part shows up here.
static_assert(offsetof(Steinberg_Vst_IComponentVtbl, getControllerClassId) == 5 * sizeof(void*));
// Nearly at the end of the table, so this also catches two slots before it merged or one added,
// even if the total still fits.
static_assert(offsetof(Steinberg_Vst_IComponentVtbl, setActive) == 11 * sizeof(void*));

inline constexpr Steinberg_UidImage Steinberg_Vst_IAudioProcessor_iid =
    Steinberg_inlineUid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
// This table extends FUnknown directly, without the IPluginBase slots, so its own methods start at
// slot 3. A caller that needs initialize or terminate has to use the component interface.
struct Steinberg_Vst_IAudioProcessorVtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
  // IAudioProcessor
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* setBusArrangements)(void* thisInterface,
                                                                Steinberg_Vst_SpeakerArrangement* inputs,
                                                                Steinberg_int32 numIns,
                                                                Steinberg_Vst_SpeakerArrangement* outputs,
                                                                Steinberg_int32 numOuts);
  // The arrangement comes back through arr as speaker bits, for example 3 for stereo; the return
  // value only tells whether the call worked.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* getBusArrangement)(void* thisInterface, Steinberg_Vst_BusDirection dir,
                                                               Steinberg_int32 index,
                                                               Steinberg_Vst_SpeakerArrangement* arr);
  // Takes one of the sample size constants, 0 for 32-bit or 1 for 64-bit, not a number of bits.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* canProcessSampleSize)(void* thisInterface,
                                                                  Steinberg_int32 symbolicSampleSize);
  // Returns a number of samples directly, so there is no way to report a failure here;
  // getTailSamples below works the same way.
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* getLatencySamples)(void* thisInterface);
  // Gives the processor its settings for the process calls to come, so it has to be called before
  // them.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* setupProcessing)(void* thisInterface, Steinberg_Vst_ProcessSetup* setup);
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* setProcessing)(void* thisInterface, Steinberg_TBool state);
  // Handles one block. All buffers, buses and parameter changes are reached through data and
  // belong to the caller.
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* process)(void* thisInterface, Steinberg_Vst_ProcessData* data);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* getTailSamples)(void* thisInterface);
};
struct Steinberg_Vst_IAudioProcessor {
  const Steinberg_Vst_IAudioProcessorVtbl* lpVtbl;
};
// Three FUnknown slots and eight of its own make 11.
static_assert(sizeof(Steinberg_Vst_IAudioProcessorVtbl) == 11 * sizeof(void*));
// Slots 3 to 8 hold the setup methods, which puts process at 9.
static_assert(offsetof(Steinberg_Vst_IAudioProcessorVtbl, process) == 9 * sizeof(void*));

inline constexpr Steinberg_UidImage Steinberg_Vst_IProcessContextRequirements_iid =
    Steinberg_inlineUid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
// A separate small interface, so a host can ask for it with queryInterface and do without it when
// the object does not offer it.
struct Steinberg_Vst_IProcessContextRequirementsVtbl {
  Steinberg_tresult(SMTG_STDMETHODCALLTYPE* queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* addRef)(void* thisInterface);
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* release)(void* thisInterface);
  // IProcessContextRequirements
  Steinberg_uint32(SMTG_STDMETHODCALLTYPE* getProcessContextRequirements)(void* thisInterface);
};
struct Steinberg_Vst_IProcessContextRequirements {
  const Steinberg_Vst_IProcessContextRequirementsVtbl* lpVtbl;
};
// One method after the three FUnknown slots.
static_assert(sizeof(Steinberg_Vst_IProcessContextRequirementsVtbl) == 4 * sizeof(void*));
