/* A plain C host for the older-C-library leg: loads the bundle given on the
 * command line, runs its processor and controller through the ABI (classes,
 * creation, initialization, setup, activation, blocks with the defaults and as
 * a lowpass, state) and unloads it. One line per failed check; exit 0 only
 * when every check passed. The declarations it uses are in c_abi.h. */
#include <dlfcn.h>
#include <math.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "c_abi.h"

/* Failed checks so far, over the whole run. It decides the exit code in main. */
static int failures = 0;

/* Reports and counts a failure, then carries on, so code that needs the checked condition must
   test it again. The do-while makes it one statement, also after an if without braces. The message
   arguments are evaluated only on failure. */
#define CHECK(condition, ...) \
  do {                        \
    if (!(condition)) {       \
      printf("FAILED: ");     \
      printf(__VA_ARGS__);    \
      printf("\n");           \
      ++failures;             \
    }                         \
  } while (0)

static const double pi = 3.14159265358979323846;
/* The test signal is 512 * 20 = 10240 samples, about 213 ms. */
enum { sampleRate = 48000, blockSize = 512, blockCount = 20, signalLength = blockSize * blockCount };

/* The parameters and their state blob: three little-endian float32 plain values. */
static const ParamID inputCoefficientId = 0x691a45;
static const ParamID lowpassCoefficientId = 0x6c1b04;
static const ParamID cutoffId = 0x6a566fcd;
enum { stateSize = 12 };

/* ---- Host objects ---- */

/* The context handed to initialize: an object that offers nothing but itself. */
static tresult contextQuery(void* self, const TUID iid, void** obj) {
  /* As a parameter iid is only a pointer, so the length has to come from the type TUID. */
  if (memcmp(iid, FUnknown_iid, sizeof(TUID)) == 0) {
    *obj = self;
    return kResultOk;
  }
  *obj = NULL;
  return kNoInterface;
}
/* Serves as both addRef and release: the count never changes and nothing is freed. */
static uint32_t unowned(void* self) {
  (void)self;
  return 1; /* lives on the host's stack */
}
static const FUnknownVtbl contextVtbl = {contextQuery, unowned, unowned};

/* A stream over a small byte array. */
typedef struct MemoryStream {
  /* Must stay the first member, because streamOf turns the interface pointer the plug-in passes
     back into the whole MemoryStream by a cast. */
  IBStream stream;
  unsigned char bytes[64];
  /* How many bytes hold content. It can be less than the capacity, and a seek may put the position
     beyond it. */
  int64_t size;
  int64_t position;
} MemoryStream;

static MemoryStream* streamOf(void* self) { return (MemoryStream*)self; }

static tresult streamQuery(void* self, const TUID iid, void** obj) {
  if (memcmp(iid, IBStream_iid, sizeof(TUID)) == 0 || memcmp(iid, FUnknown_iid, sizeof(TUID)) == 0) {
    *obj = self;
    return kResultOk;
  }
  *obj = NULL;
  return kNoInterface;
}
/* Gives at most what is left before size: with 12 bytes of content and the position at 8, a
   request for 8 yields 4. At or past the end it reads 0 bytes and still answers kResultOk, so the
   caller has to look at the count. */
static tresult streamRead(void* self, void* buffer, int32_t numBytes, int32_t* numBytesRead) {
  MemoryStream* s = streamOf(self);
  int64_t n = s->size - s->position;
  if (n > numBytes) n = numBytes;
  /* Negative when a seek went beyond the content or the caller asked for a negative length. Either
     would become a huge size_t in memcpy. */
  if (n < 0) n = 0;
  memcpy(buffer, s->bytes + s->position, (size_t)n);
  s->position += n;
  if (numBytesRead != NULL) *numBytesRead = (int32_t)n;
  return kResultOk;
}
/* Stops at the fixed capacity: with the position at 60, a write of 8 bytes stores 4. The shortfall
   shows only in the count, not in the result. */
static tresult streamWrite(void* self, void* buffer, int32_t numBytes, int32_t* numBytesWritten) {
  MemoryStream* s = streamOf(self);
  int64_t n = (int64_t)sizeof(s->bytes) - s->position;
  if (n > numBytes) n = numBytes;
  if (n < 0) n = 0;
  memcpy(s->bytes + s->position, buffer, (size_t)n);
  s->position += n;
  /* Overwriting earlier bytes leaves the size alone; only a write past the end extends it. */
  if (s->position > s->size) s->size = s->position;
  if (numBytesWritten != NULL) *numBytesWritten = (int32_t)n;
  return kResultOk;
}
static tresult streamSeek(void* self, int64_t pos, int32_t mode, int64_t* result) {
  MemoryStream* s = streamOf(self);
  /* Any mode other than set and current counts from the end of the content. */
  const int64_t base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? s->position : s->size;
  /* The limit is the capacity, not the size. A write after a seek beyond the content leaves a gap
     of zeros from streamInit. */
  if (base + pos < 0 || base + pos > (int64_t)sizeof(s->bytes)) return 2; /* kInvalidArgument */
  s->position = base + pos;
  if (result != NULL) *result = s->position;
  return kResultOk;
}
static tresult streamTell(void* self, int64_t* pos) {
  *pos = streamOf(self)->position;
  return kResultOk;
}
/* The order of the entries is the ABI: query, addRef and release first, then the stream's own
   methods. */
static const IBStreamVtbl streamVtbl = {streamQuery, unowned, unowned, streamRead, streamWrite, streamSeek, streamTell};

/* Copies the content and starts at position 0, so the caller's bytes need not outlive the call.
   The size must not exceed the 64-byte array; content may be NULL when size is 0. */
static void streamInit(MemoryStream* s, const unsigned char* content, int64_t size) {
  memset(s, 0, sizeof(*s));
  s->stream.lpVtbl = &streamVtbl;
  if (size > 0) memcpy(s->bytes, content, (size_t)size);
  s->size = size;
}

/* Shifting the bits out gives little-endian bytes whatever the machine's own order: 1000.0f is
   0x447A0000 and becomes 00 00 7A 44. */
static void stateBlob(const float values[3], unsigned char blob[stateSize]) {
  for (int i = 0; i < 3; ++i) {
    uint32_t bits;
    memcpy(&bits, &values[i], sizeof(bits));
    for (int b = 0; b < 4; ++b) blob[4 * i + b] = (unsigned char)(bits >> (8 * b));
  }
}

/* ---- Audio ---- */

typedef struct Plugin {
  IComponent* processor;
  /* Obtained from processor by queryInterface, so it holds a reference of its own that has to be
     released separately. */
  IAudioProcessor* audioProcessor;
  IEditController* controller;
} Plugin;

/* The whole signal in blocks of blockSize; false after the first refused block. */
static bool processSignal(const Plugin* p, const float* input, float* output, int length) {
  for (int start = 0; start < length; start += blockSize) {
    /* The last block is shorter when length is not a multiple of blockSize. */
    const int n = length - start < blockSize ? length - start : blockSize;
    float* in = (float*)input + start; /* the ABI's pointers are not const */
    float* out = output + start;
    AudioBusBuffers inBus = {1, 0, &in};
    AudioBusBuffers outBus = {1, 0, &out};
    /* One mono bus each way. The NULLs stand for parameter changes, events and the process
       context, so during a block no parameter is changed from here. */
    ProcessData data = {kRealtime, kSample32, n, 1, 1, &inBus, &outBus, NULL, NULL, NULL, NULL, NULL};
    const tresult result = p->audioProcessor->lpVtbl->process(p->audioProcessor, &data);
    if (result != kResultOk) {
      printf("FAILED: process at sample %d answers %d\n", start, result);
      /* Counted by hand, because this branch also has to return. */
      ++failures;
      return false;
    }
  }
  return true;
}

static void sine(float* signal, int length, double frequency, double amplitude) {
  for (int i = 0; i < length; ++i) signal[i] = (float)(amplitude * sin(2 * pi * frequency * i / sampleRate));
}

/* From the 10th millisecond on, past the filter's settling. */
static double rms(const float* signal, int length) {
  double sum = 0;
  /* 48000 / 100 = 480 samples are skipped, so length must be greater than that. */
  const int from = sampleRate / 100;
  for (int i = from; i < length; ++i) sum += (double)signal[i] * signal[i];
  return sqrt(sum / (length - from));
}

/* The filter's answer to a sine, as output RMS over input RMS; negative when a block was refused. */
static double gainAt(const Plugin* p, double frequency) {
  /* Static because the two arrays take about 40 KB each. Every call overwrites them. */
  static float input[signalLength], output[signalLength];
  sine(input, signalLength, frequency, 0.5);
  if (!processSignal(p, input, output, signalLength)) return -1;
  /* Both values cover the same samples, so the amplitude and any incomplete last period largely
     cancel out. */
  return rms(output, signalLength) / rms(input, signalLength);
}

/* Processing stops before the processor is deactivated and starts again only after it is active.
   The answers of setProcessing are not checked, since a plug-in may leave it unimplemented. */
static void reactivate(const Plugin* p) {
  p->audioProcessor->lpVtbl->setProcessing(p->audioProcessor, 0);
  CHECK(p->processor->lpVtbl->setActive(p->processor, 0) == kResultOk, "setActive(false) refused");
  CHECK(p->processor->lpVtbl->setActive(p->processor, 1) == kResultOk, "setActive(true) refused");
  p->audioProcessor->lpVtbl->setProcessing(p->audioProcessor, 1);
}

/* ---- The session ---- */

/* The defaults pass the input through bit for bit. */
static void checkDefaults(const Plugin* p) {
  static float input[signalLength], output[signalLength];
  /* A low and a high tone plus a scrambled sequence of at most 0.001 either way. The sum stays
     below 0.76, and i * 7919 reaches about 81 million, well inside an int. */
  for (int i = 0; i < signalLength; ++i)
    input[i] = (float)(0.5 * sin(2 * pi * 100.0 * i / sampleRate) + 0.25 * sin(2 * pi * 12000.0 * i / sampleRate) +
                       1e-3 * ((i * 7919 % 2001) - 1000) / 1000.0);
  memset(output, 0xff, sizeof(output)); /* NaNs where the processor writes nothing */
  if (!processSignal(p, input, output, signalLength)) return;
  /* Comparing memory also tells 0.0 from -0.0, which comparing floats would not. */
  CHECK(memcmp(input, output, sizeof(input)) == 0, "the defaults do not pass the input through bit for bit");
}

/* Cutoff 1000 Hz, input coefficient 0, lowpass coefficient 1: a lowpass. */
static void checkLowpass(const Plugin* p, const unsigned char blob[stateSize]) {
  MemoryStream state;
  streamInit(&state, blob, stateSize);
  CHECK(p->processor->lpVtbl->setState(p->processor, &state.stream) == kResultOk, "processor setState refused");
  /* The new state is measured only after a restart of the processor. */
  reactivate(p);
  const double high = gainAt(p, 12000), low = gainAt(p, 100);
  /* A first-order lowpass at 1000 Hz leaves less than a tenth of a 12 kHz sine and about 1 /
     sqrt(1 + 0.1 * 0.1) = 0.995 of a 100 Hz one, so both limits have room. The test for high >= 0
     catches the -1 that gainAt returns for a refused block. */
  CHECK(high >= 0 && high < 1.0 / 3, "a 12 kHz sine leaves the lowpass at %.4f of its RMS, not below 1/3", high);
  CHECK(low > 0.9 && low < 1.01, "a 100 Hz sine leaves the lowpass at %.4f of its RMS, not about 1", low);

  /* A second stream, because the processor has already moved the position of the first. */
  MemoryStream forController;
  streamInit(&forController, blob, stateSize);
  CHECK(p->controller->lpVtbl->setComponentState(p->controller, &forController.stream) == kResultOk,
        "controller setComponentState refused");
  const double lowpass = p->controller->lpVtbl->getParamNormalized(p->controller, lowpassCoefficientId);
  const double input = p->controller->lpVtbl->getParamNormalized(p->controller, inputCoefficientId);
  /* The controller stores normalized values, so the cutoff is turned back into Hz before it is
     compared. */
  const double cutoff = p->controller->lpVtbl->normalizedParamToPlain(
      p->controller, cutoffId, p->controller->lpVtbl->getParamNormalized(p->controller, cutoffId));
  /* A plain coefficient of 0 is 0.5 normalized and 1 is 1, as (v + 1) / 2 gives. These are
     compared exactly, while the cutoff, which went through a conversion both ways, gets a
     tolerance. */
  CHECK(lowpass == 1.0 && input == 0.5, "the controller holds coefficients %.17g and %.17g (normalized), not 0.5 and 1",
        input, lowpass);
  CHECK(fabs(cutoff - 1000) < 1e-6, "the controller holds a cutoff of %.17g Hz, not 1000", cutoff);
}

/* getState gives back the blob just set, and setState takes it again. */
static void checkState(const Plugin* p, const unsigned char blob[stateSize]) {
  MemoryStream saved;
  /* An empty stream, so its size afterwards is exactly what getState wrote. */
  streamInit(&saved, NULL, 0);
  CHECK(p->processor->lpVtbl->getState(p->processor, &saved.stream) == kResultOk, "getState refused");
  CHECK(saved.size == stateSize, "getState wrote %lld bytes, not %d", (long long)saved.size, stateSize);
  /* The size is tested again because a failed CHECK does not stop the function, and a short blob
     must not pass on its first bytes. */
  CHECK(saved.size == stateSize && memcmp(saved.bytes, blob, stateSize) == 0, "getState wrote other values than set");
  MemoryStream again;
  streamInit(&again, saved.bytes, saved.size);
  CHECK(p->processor->lpVtbl->setState(p->processor, &again.stream) == kResultOk,
        "setState of the saved state refused");
}

static void runSession(IPluginFactory* factory) {
  /* Takes the plug-in through one whole life: find the classes, create, initialize, set up,
     activate, process, then undo it all in reverse. It returns early where a missing object would
     make the next calls impossible. */
  const int32_t count = factory->lpVtbl->countClasses(factory);
  CHECK(count == 2, "the factory lists %d classes, not 2", count);
  /* Left unset until a class of the right category is found; the two flags tell whether they may
     be used. */
  TUID processorCid, controllerCid;
  bool haveProcessor = false, haveController = false;
  for (int32_t i = 0; i < count; ++i) {
    PClassInfo info;
    /* Zeroed so that the category ends in a terminator whatever the module writes. */
    memset(&info, 0, sizeof(info));
    if (factory->lpVtbl->getClassInfo(factory, i, &info) != kResultOk) {
      CHECK(false, "getClassInfo(%d) refused", i);
      continue;
    }
    /* The classes are recognized by category, so their order in the factory does not matter. */
    if (strcmp(info.category, "Audio Module Class") == 0) {
      memcpy(processorCid, info.cid, sizeof(TUID));
      haveProcessor = true;
    } else if (strcmp(info.category, "Component Controller Class") == 0) {
      memcpy(controllerCid, info.cid, sizeof(TUID));
      haveController = true;
    }
  }
  CHECK(haveProcessor && haveController, "the class list lacks the processor or the controller");
  if (!haveProcessor || !haveController) return;

  Plugin p = {NULL, NULL, NULL};
  void* obj = NULL;
  CHECK(factory->lpVtbl->createInstance(factory, (const char*)processorCid, (const char*)IComponent_iid, &obj) ==
                kResultOk &&
            obj != NULL,
        "the processor was not created");
  p.processor = obj;
  /* Cleared so that a failed second creation cannot be taken for the processor's pointer. */
  obj = NULL;
  CHECK(factory->lpVtbl->createInstance(factory, (const char*)controllerCid, (const char*)IEditController_iid, &obj) ==
                kResultOk &&
            obj != NULL,
        "the controller was not created");
  p.controller = obj;
  if (p.processor == NULL || p.controller == NULL) return;
  obj = NULL;
  CHECK(p.processor->lpVtbl->queryInterface(p.processor, IAudioProcessor_iid, &obj) == kResultOk && obj != NULL,
        "the processor offers no IAudioProcessor");
  p.audioProcessor = obj;
  if (p.audioProcessor == NULL) return;
  TUID named;
  /* A host finds the controller through this ID, so it must match the one in the class list. */
  CHECK(p.processor->lpVtbl->getControllerClassId(p.processor, named) == kResultOk &&
            memcmp(named, controllerCid, sizeof(TUID)) == 0,
        "the processor names another controller class than the factory lists");

  /* Lives on this function's stack, which is enough because both objects are terminated and
     released before it returns. */
  FUnknown context = {&contextVtbl};
  CHECK(p.processor->lpVtbl->initialize(p.processor, &context) == kResultOk, "processor initialize refused");
  CHECK(p.controller->lpVtbl->initialize(p.controller, &context) == kResultOk, "controller initialize refused");
  CHECK(p.controller->lpVtbl->getParameterCount(p.controller) == 3, "the controller has not 3 parameters");
  SpeakerArrangement in = kMono, out = kMono;
  CHECK(p.audioProcessor->lpVtbl->setBusArrangements(p.audioProcessor, &in, 1, &out, 1) == kResultOk, "mono buses refused");
  /* Setup comes before setActive, as VST 3 requires. blockSize is the largest block announced, and
     processSignal never sends a longer one. */
  ProcessSetup setup = {kRealtime, kSample32, blockSize, sampleRate};
  CHECK(p.audioProcessor->lpVtbl->setupProcessing(p.audioProcessor, &setup) == kResultOk, "setupProcessing at 48 kHz refused");
  CHECK(p.processor->lpVtbl->activateBus(p.processor, kAudio, kInput, 0, 1) == kResultOk, "input bus refused");
  CHECK(p.processor->lpVtbl->activateBus(p.processor, kAudio, kOutput, 0, 1) == kResultOk, "output bus refused");
  CHECK(p.processor->lpVtbl->setActive(p.processor, 1) == kResultOk, "setActive(true) refused");
  p.audioProcessor->lpVtbl->setProcessing(p.audioProcessor, 1); /* may be left unimplemented */

  /* Has to run first, because checkLowpass replaces the defaults with its own state. */
  checkDefaults(&p);
  unsigned char blob[stateSize];
  /* In the order of the state blob: cutoff, input coefficient, lowpass coefficient. */
  const float lowpass[3] = {1000, 0, 1};
  stateBlob(lowpass, blob);
  checkLowpass(&p, blob);
  /* Expects the state that checkLowpass has just set. */
  checkState(&p, blob);

  p.audioProcessor->lpVtbl->setProcessing(p.audioProcessor, 0);
  CHECK(p.processor->lpVtbl->setActive(p.processor, 0) == kResultOk, "setActive(false) refused");
  CHECK(p.controller->lpVtbl->terminate(p.controller) == kResultOk, "controller terminate refused");
  CHECK(p.processor->lpVtbl->terminate(p.processor) == kResultOk, "processor terminate refused");
  /* The second reference to the processor goes first, so that the release after it is the last and
     answers 0. */
  p.audioProcessor->lpVtbl->release(p.audioProcessor);
  const uint32_t componentLeft = p.processor->lpVtbl->release(p.processor);
  const uint32_t controllerLeft = p.controller->lpVtbl->release(p.controller);
  CHECK(componentLeft == 0, "the processor's last release answers %u, not 0", componentLeft);
  CHECK(controllerLeft == 0, "the controller's last release answers %u, not 0", controllerLeft);
}

int main(int argc, char** argv) {
  /* Exit code 2 means wrong usage, 1 a failed load or check. */
  if (argc != 2) {
    fprintf(stderr, "usage: %s BUNDLE.vst3\n", argv[0]);
    return 2;
  }
  /* BUNDLE/Contents/x86_64-linux/NAME.so, NAME being the bundle's name less .vst3. */
  char path[4096];
  const char* slash = strrchr(argv[1], '/');
  const char* base = slash != NULL ? slash + 1 : argv[1];
  /* Drops the five characters of .vst3 without looking at them: Name.vst3 has 9 and leaves 4. A
     shorter name leaves nothing. */
  const size_t nameLength = strlen(base) > 5 ? strlen(base) - 5 : 0;
  snprintf(path, sizeof(path), "%s/Contents/x86_64-linux/%.*s.so", argv[1], (int)nameLength, base);

  /* RTLD_NOW resolves every function at load time, so one that an older C library lacks fails here
     with a message and not in the middle of the session. */
  void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (module == NULL) {
    printf("FAILED: dlopen: %s\n", dlerror());
    return 1;
  }
  bool (*moduleEntry)(void*) = (bool (*)(void*))dlsym(module, "ModuleEntry");
  bool (*moduleExit)(void) = (bool (*)(void))dlsym(module, "ModuleExit");
  IPluginFactory* (*getFactory)(void) = (IPluginFactory * (*)(void)) dlsym(module, "GetPluginFactory");
  CHECK(moduleEntry != NULL && moduleExit != NULL && getFactory != NULL, "the module lacks an entry point");
  if (moduleEntry != NULL && moduleExit != NULL && getFactory != NULL) {
    const bool entered = moduleEntry(module);
    CHECK(entered, "ModuleEntry failed");
    /* The factory is asked for only after ModuleEntry has succeeded, and ModuleExit is likewise
       called only then. */
    IPluginFactory* factory = entered ? getFactory() : NULL;
    CHECK(!entered || factory != NULL, "GetPluginFactory gives no factory");
    if (factory != NULL) runSession(factory);
    if (entered) CHECK(moduleExit(), "ModuleExit failed");
  }
  /* Comes after the session has released its objects, since their code is unmapped with the
     module. CHECK calls dlerror only if dlclose fails. */
  CHECK(dlclose(module) == 0, "dlclose: %s", dlerror());
  if (failures == 0) printf("%s: every check passed\n", path);
  return failures == 0 ? 0 : 1;
}
