// Records passed across the interfaces. Natural alignment on every x86-64 and AArch64
// system; the asserts pin the published sizes and offsets.
#pragma once

#include <cstddef>

#include "abi/types.h"

// Lays out the records that cross the interfaces purely as memory: factory and class descriptions,
// parameter and bus descriptions, and the setup and buffers of audio processing. Description
// records hold their texts inline in fixed-width arrays, so one can be copied whole with nothing
// to free. Processing records instead carry pointers to buffers and objects that live elsewhere.
// Both sides find a field by its offset alone, so changing a width or the order of fields breaks
// the agreement even where the code still compiles.
struct Steinberg_PFactoryInfo {
  Steinberg_char8 vendor[64];
  Steinberg_char8 url[256];
  Steinberg_char8 email[128];
  Steinberg_int32 flags;
};
static_assert(sizeof(Steinberg_PFactoryInfo) == 452);
static_assert(offsetof(Steinberg_PFactoryInfo, url) == 64);
static_assert(offsetof(Steinberg_PFactoryInfo, email) == 320);
static_assert(offsetof(Steinberg_PFactoryInfo, flags) == 448);

// Every field is a byte array or a 32-bit integer, so no padding arises: 16 + 4 + 32 + 64 = 116
// bytes.
struct Steinberg_PClassInfo {
  Steinberg_TUID cid;
  Steinberg_int32 cardinality;
  Steinberg_char8 category[32];
  Steinberg_char8 name[64];
};
static_assert(sizeof(Steinberg_PClassInfo) == 116);
static_assert(offsetof(Steinberg_PClassInfo, cardinality) == 16);
static_assert(offsetof(Steinberg_PClassInfo, category) == 20);
static_assert(offsetof(Steinberg_PClassInfo, name) == 52);

// The first four fields repeat Steinberg_PClassInfo exactly, so the added ones start at 116, the
// size of that record.
struct Steinberg_PClassInfo2 {
  Steinberg_TUID cid;
  Steinberg_int32 cardinality;
  Steinberg_char8 category[32];
  Steinberg_char8 name[64];
  Steinberg_uint32 classFlags;
  Steinberg_char8 subCategories[128];
  Steinberg_char8 vendor[64];
  Steinberg_char8 version[64];
  Steinberg_char8 sdkVersion[64];
};
static_assert(sizeof(Steinberg_PClassInfo2) == 440);
static_assert(offsetof(Steinberg_PClassInfo2, classFlags) == 116);
static_assert(offsetof(Steinberg_PClassInfo2, subCategories) == 120);
static_assert(offsetof(Steinberg_PClassInfo2, vendor) == 248);
static_assert(offsetof(Steinberg_PClassInfo2, version) == 312);
static_assert(offsetof(Steinberg_PClassInfo2, sdkVersion) == 376);

// Names and versions are UTF-16 here, while category and subCategories stay 8-bit. The wider name
// takes 128 bytes instead of 64, which moves classFlags from 116 to 180.
struct Steinberg_PClassInfoW {
  Steinberg_TUID cid;
  Steinberg_int32 cardinality;
  Steinberg_char8 category[32];
  Steinberg_char16 name[64];
  Steinberg_uint32 classFlags;
  Steinberg_char8 subCategories[128];
  Steinberg_char16 vendor[64];
  Steinberg_char16 version[64];
  Steinberg_char16 sdkVersion[64];
};
static_assert(sizeof(Steinberg_PClassInfoW) == 696);
static_assert(offsetof(Steinberg_PClassInfoW, name) == 52);
static_assert(offsetof(Steinberg_PClassInfoW, classFlags) == 180);
static_assert(offsetof(Steinberg_PClassInfoW, subCategories) == 184);
static_assert(offsetof(Steinberg_PClassInfoW, vendor) == 312);
static_assert(offsetof(Steinberg_PClassInfoW, version) == 440);
static_assert(offsetof(Steinberg_PClassInfoW, sdkVersion) == 568);

// Three 256-byte texts follow the 4-byte id, so stepCount sits at 4 + 768 = 772.
struct Steinberg_Vst_ParameterInfo {
  Steinberg_Vst_ParamID id;
  Steinberg_String128 title;
  Steinberg_String128 shortTitle;
  Steinberg_String128 units;
  Steinberg_int32 stepCount;
  // Needs 8-byte alignment and gets it without padding, because stepCount ends at 776 = 97 * 8.
  Steinberg_Vst_ParamValue defaultNormalizedValue;
  Steinberg_Vst_UnitID unitId;
  Steinberg_int32 flags;
};
static_assert(sizeof(Steinberg_Vst_ParameterInfo) == 792);
static_assert(offsetof(Steinberg_Vst_ParameterInfo, title) == 4);
static_assert(offsetof(Steinberg_Vst_ParameterInfo, shortTitle) == 260);
static_assert(offsetof(Steinberg_Vst_ParameterInfo, units) == 516);
static_assert(offsetof(Steinberg_Vst_ParameterInfo, stepCount) == 772);
static_assert(offsetof(Steinberg_Vst_ParameterInfo, defaultNormalizedValue) == 776);
static_assert(offsetof(Steinberg_Vst_ParameterInfo, unitId) == 784);
static_assert(offsetof(Steinberg_Vst_ParameterInfo, flags) == 788);

// The three leading integers have the same underlying type, so the compiler accepts them in any
// order; their sequence must be kept by hand.
struct Steinberg_Vst_BusInfo {
  Steinberg_Vst_MediaType mediaType;
  Steinberg_Vst_BusDirection direction;
  Steinberg_int32 channelCount;
  Steinberg_String128 name;
  Steinberg_Vst_BusType busType;
  Steinberg_uint32 flags;
};
static_assert(sizeof(Steinberg_Vst_BusInfo) == 276);
static_assert(offsetof(Steinberg_Vst_BusInfo, name) == 12);
static_assert(offsetof(Steinberg_Vst_BusInfo, busType) == 268);
static_assert(offsetof(Steinberg_Vst_BusInfo, flags) == 272);

// Declared by the binding but never filled by this module.
struct Steinberg_Vst_RoutingInfo {
  Steinberg_Vst_MediaType mediaType;
  Steinberg_int32 busIndex;
  Steinberg_int32 channel;
};

struct Steinberg_Vst_ProcessSetup {
  Steinberg_int32 processMode;
  Steinberg_int32 symbolicSampleSize;
  Steinberg_int32 maxSamplesPerBlock;
  // The integers end at byte 12, so four padding bytes come first to align this double at 16.
  Steinberg_Vst_SampleRate sampleRate;
};
static_assert(sizeof(Steinberg_Vst_ProcessSetup) == 24);
static_assert(offsetof(Steinberg_Vst_ProcessSetup, sampleRate) == 16);

struct Steinberg_Vst_AudioBusBuffers {
  Steinberg_int32 numChannels;
  Steinberg_uint64 silenceFlags;
  // Both pointers share the eight bytes at offset 16. Nothing in this record says which one is
  // valid; in VST 3 the symbolicSampleSize agreed for processing decides it.
  union {
    Steinberg_Vst_Sample32** channelBuffers32;
    Steinberg_Vst_Sample64** channelBuffers64;
  };
};
static_assert(sizeof(Steinberg_Vst_AudioBusBuffers) == 24);
static_assert(offsetof(Steinberg_Vst_AudioBusBuffers, silenceFlags) == 8);
static_assert(offsetof(Steinberg_Vst_AudioBusBuffers, channelBuffers32) == 16);

// Incomplete types are enough, since the record below only stores pointers to them.
struct Steinberg_Vst_IParameterChanges;
struct Steinberg_Vst_IEventList;
struct Steinberg_Vst_ProcessContext;

struct Steinberg_Vst_ProcessData {
  Steinberg_int32 processMode;
  Steinberg_int32 symbolicSampleSize;
  Steinberg_int32 numSamples;
  Steinberg_int32 numInputs;
  Steinberg_int32 numOutputs;
  // Five 32-bit fields end at byte 20, so four padding bytes precede this pointer. From 24 on,
  // seven 8-byte pointers fill the record up to 24 + 7 * 8 = 80.
  Steinberg_Vst_AudioBusBuffers* inputs;
  Steinberg_Vst_AudioBusBuffers* outputs;
  Steinberg_Vst_IParameterChanges* inputParameterChanges;
  Steinberg_Vst_IParameterChanges* outputParameterChanges;
  Steinberg_Vst_IEventList* inputEvents;
  Steinberg_Vst_IEventList* outputEvents;
  Steinberg_Vst_ProcessContext* processContext;
};
static_assert(sizeof(Steinberg_Vst_ProcessData) == 80);
static_assert(offsetof(Steinberg_Vst_ProcessData, numOutputs) == 16);
static_assert(offsetof(Steinberg_Vst_ProcessData, inputs) == 24);
static_assert(offsetof(Steinberg_Vst_ProcessData, outputs) == 32);
static_assert(offsetof(Steinberg_Vst_ProcessData, inputParameterChanges) == 40);
static_assert(offsetof(Steinberg_Vst_ProcessData, processContext) == 72);
