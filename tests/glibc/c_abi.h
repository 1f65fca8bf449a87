/* The few VST 3 records and method tables old_host.c uses, declared again in
 * plain C: the tree's own declarations (src/abi/include/abi/) are C++, and
 * this host is compiled by an older system's C compiler. The layouts match
 * those headers slot for slot (Linux x86-64: plain C calling convention, IDs
 * with each 32-bit word most significant byte first); slots this host never
 * calls are kept as placeholders so that the ones it calls sit where the
 * module fills them, and the asserts below pin the sizes and offsets. */
#ifndef QUORVEL_TESTS_GLIBC_C_ABI_H
#define QUORVEL_TESTS_GLIBC_C_ABI_H

#include <stddef.h>
#include <stdint.h>

typedef int32_t tresult;
typedef uint8_t TBool;
/* An array type: as a parameter it becomes a plain pointer, so the length of 16 is not checked by
   the compiler. */
typedef unsigned char TUID[16];
typedef uint32_t ParamID;
typedef uint64_t SpeakerArrangement;

enum { kResultOk = 0, kNoInterface = -1 };

/* Spells an ID byte by byte with shifts, so the result does not depend on the machine's byte
   order: 0x42043F99 becomes 42 04 3F 99. It expands to a braced list and so serves only as an
   initialiser. */
#define C_ABI_UID(w1, w2, w3, w4)                                                                                  \
  {                                                                                                                \
    (unsigned char)((w1) >> 24), (unsigned char)((w1) >> 16), (unsigned char)((w1) >> 8), (unsigned char)(w1),     \
        (unsigned char)((w2) >> 24), (unsigned char)((w2) >> 16), (unsigned char)((w2) >> 8), (unsigned char)(w2), \
        (unsigned char)((w3) >> 24), (unsigned char)((w3) >> 16), (unsigned char)((w3) >> 8), (unsigned char)(w3), \
        (unsigned char)((w4) >> 24), (unsigned char)((w4) >> 16), (unsigned char)((w4) >> 8), (unsigned char)(w4)  \
  }

static const TUID FUnknown_iid = C_ABI_UID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
static const TUID IComponent_iid = C_ABI_UID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
static const TUID IAudioProcessor_iid = C_ABI_UID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
static const TUID IEditController_iid = C_ABI_UID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
static const TUID IBStream_iid = C_ABI_UID(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);

/* Holds the place of a method with one pointer's width. Before such a slot can be called it needs
   its real signature, put in the same position. */
typedef void (*unused_slot)(void);

/* C has no inheritance, so each table repeats these three entries first. That common start is what
   lets any interface pointer be used as an FUnknown. */
#define FUNKNOWN_SLOTS                                               \
  tresult (*queryInterface)(void* self, const TUID iid, void** obj); \
  uint32_t (*addRef)(void* self);                                    \
  uint32_t (*release)(void* self);

typedef struct FUnknownVtbl {
  FUNKNOWN_SLOTS
} FUnknownVtbl;
/* An object begins with the pointer to its table. A method is called through that table with the
   object itself passed again as self. */
typedef struct FUnknown {
  const FUnknownVtbl* lpVtbl;
} FUnknown;

typedef struct IBStream IBStream;
/* The stream methods take slots 3 to 6, straight after the common three. */
typedef struct IBStreamVtbl {
  FUNKNOWN_SLOTS
  tresult (*read)(void* self, void* buffer, int32_t numBytes, int32_t* numBytesRead);
  tresult (*write)(void* self, void* buffer, int32_t numBytes, int32_t* numBytesWritten);
  tresult (*seek)(void* self, int64_t pos, int32_t mode, int64_t* result);
  tresult (*tell)(void* self, int64_t* pos);
} IBStreamVtbl;
struct IBStream {
  const IBStreamVtbl* lpVtbl;
};
enum { kIBSeekSet = 0, kIBSeekCur = 1, kIBSeekEnd = 2 };

/* The sizes add up to 16 + 4 + 32 + 64 = 116 with no padding, because both integers and characters
   fall on their natural boundaries. */
typedef struct PClassInfo {
  TUID cid;
  int32_t cardinality;
  char category[32];
  char name[64];
} PClassInfo;

typedef struct IPluginFactoryVtbl {
  FUNKNOWN_SLOTS
  unused_slot getFactoryInfo;
  int32_t (*countClasses)(void* self);
  tresult (*getClassInfo)(void* self, int32_t index, PClassInfo* info);
  /* Both IDs are 16 raw bytes and not strings. A TUID holds unsigned char, so passing one here
     takes a cast. */
  tresult (*createInstance)(void* self, const char* cid, const char* iid, void** obj);
} IPluginFactoryVtbl;
typedef struct IPluginFactory {
  const IPluginFactoryVtbl* lpVtbl;
} IPluginFactory;

/* Media type and bus direction share this enum, so kAudio and kInput are both 0. In activateBus
   only the position of the argument tells them apart. */
enum { kAudio = 0, kInput = 0, kOutput = 1 };

/* Slots are counted from 0 with the common three included, so initialize is slot 3 and getState
   slot 13. The order is the binary contract: an entry moved or dropped makes later calls land in
   the wrong method. */
typedef struct IComponentVtbl {
  FUNKNOWN_SLOTS
  tresult (*initialize)(void* self, FUnknown* context);
  tresult (*terminate)(void* self);
  tresult (*getControllerClassId)(void* self, TUID classId);
  unused_slot setIoMode;
  unused_slot getBusCount;
  unused_slot getBusInfo;
  unused_slot getRoutingInfo;
  tresult (*activateBus)(void* self, int32_t type, int32_t dir, int32_t index, TBool state);
  tresult (*setActive)(void* self, TBool state);
  tresult (*setState)(void* self, IBStream* state);
  tresult (*getState)(void* self, IBStream* state);
} IComponentVtbl;
typedef struct IComponent {
  const IComponentVtbl* lpVtbl;
} IComponent;

/* Three 4-byte integers end at 12; the compiler adds 4 bytes of padding so that the double starts
   at 16. */
typedef struct ProcessSetup {
  int32_t processMode;
  int32_t symbolicSampleSize;
  int32_t maxSamplesPerBlock;
  double sampleRate;
} ProcessSetup;

/* channelBuffers32 points to an array of numChannels pointers, one sample buffer per channel. Four
   bytes of padding after numChannels bring silenceFlags to offset 8. */
typedef struct AudioBusBuffers {
  int32_t numChannels;
  uint64_t silenceFlags;
  float** channelBuffers32;
} AudioBusBuffers;

/* Five integers take 20 bytes and padding brings the first pointer to 24. Seven pointers follow,
   so the size is 24 + 7 * 8 = 80. */
typedef struct ProcessData {
  int32_t processMode;
  int32_t symbolicSampleSize;
  int32_t numSamples;
  int32_t numInputs;
  int32_t numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  /* These pointers are untyped because their interfaces are not declared here; they keep their
     width so that processContext stays at 72. */
  void* inputParameterChanges;
  void* outputParameterChanges;
  void* inputEvents;
  void* outputEvents;
  void* processContext;
} ProcessData;

enum { kRealtime = 0, kSample32 = 0 };
/* An arrangement is a bit mask with one bit per speaker, so this single bit describes one channel. */
static const SpeakerArrangement kMono = 0x80000;

/* This table has no initialize or terminate: it extends FUnknown directly, and its own methods
   start at slot 3. Lifetime calls go through the component interface. */
typedef struct IAudioProcessorVtbl {
  FUNKNOWN_SLOTS
  tresult (*setBusArrangements)(void* self, SpeakerArrangement* inputs, int32_t numIns, SpeakerArrangement* outputs,
                                int32_t numOuts);
  unused_slot getBusArrangement;
  unused_slot canProcessSampleSize;
  unused_slot getLatencySamples;
  tresult (*setupProcessing)(void* self, ProcessSetup* setup);
  tresult (*setProcessing)(void* self, TBool state);
  tresult (*process)(void* self, ProcessData* data);
  unused_slot getTailSamples;
} IAudioProcessorVtbl;
typedef struct IAudioProcessor {
  const IAudioProcessorVtbl* lpVtbl;
} IAudioProcessor;

/* setComponentState takes the state stream of the processing component, while setState in the next
   slot is for the controller's own; only the former is callable here. */
typedef struct IEditControllerVtbl {
  FUNKNOWN_SLOTS
  tresult (*initialize)(void* self, FUnknown* context);
  tresult (*terminate)(void* self);
  tresult (*setComponentState)(void* self, IBStream* state);
  unused_slot setState;
  unused_slot getState;
  int32_t (*getParameterCount)(void* self);
  unused_slot getParameterInfo;
  unused_slot getParamStringByValue;
  unused_slot getParamValueByString;
  /* It returns a double, which this calling convention passes back in a floating-point register,
     so the exact prototype matters. */
  double (*normalizedParamToPlain)(void* self, ParamID id, double valueNormalized);
  unused_slot plainParamToNormalized;
  double (*getParamNormalized)(void* self, ParamID id);
  unused_slot setParamNormalized;
  unused_slot setComponentHandler;
  unused_slot createView;
} IEditControllerVtbl;
typedef struct IEditController {
  const IEditControllerVtbl* lpVtbl;
} IEditController;

/* k counts from 0 and includes the three common slots. For tell, slot 6 means offset 6 * 8 = 48.
   The caller supplies the closing semicolon. */
#define SLOT_AT(table, slot, k) _Static_assert(offsetof(table, slot) == (k) * sizeof(void*), #table "." #slot)
_Static_assert(sizeof(PClassInfo) == 116, "PClassInfo");
_Static_assert(offsetof(PClassInfo, name) == 52, "PClassInfo.name");
_Static_assert(sizeof(ProcessSetup) == 24, "ProcessSetup");
_Static_assert(offsetof(ProcessSetup, sampleRate) == 16, "ProcessSetup.sampleRate");
_Static_assert(sizeof(AudioBusBuffers) == 24, "AudioBusBuffers");
_Static_assert(offsetof(AudioBusBuffers, channelBuffers32) == 16, "AudioBusBuffers.channelBuffers32");
_Static_assert(sizeof(ProcessData) == 80, "ProcessData");
_Static_assert(offsetof(ProcessData, inputs) == 24, "ProcessData.inputs");
_Static_assert(offsetof(ProcessData, processContext) == 72, "ProcessData.processContext");
/* An entry lost or added before a checked slot shifts it and stops the build. Two entries swapped
   ahead of it do not, so their order must be kept by hand. */
SLOT_AT(IBStreamVtbl, tell, 6);
SLOT_AT(IPluginFactoryVtbl, createInstance, 6);
SLOT_AT(IComponentVtbl, getControllerClassId, 5);
SLOT_AT(IComponentVtbl, setActive, 11);
SLOT_AT(IComponentVtbl, getState, 13);
SLOT_AT(IAudioProcessorVtbl, process, 9);
_Static_assert(sizeof(IAudioProcessorVtbl) == 11 * sizeof(void*), "IAudioProcessorVtbl");
SLOT_AT(IEditControllerVtbl, getParameterInfo, 9);
SLOT_AT(IEditControllerVtbl, getParamNormalized, 14);
/* The total covers the placeholders after getParamNormalized: 3 common slots and 15 of its own. */
_Static_assert(sizeof(IEditControllerVtbl) == 18 * sizeof(void*), "IEditControllerVtbl");

#endif
