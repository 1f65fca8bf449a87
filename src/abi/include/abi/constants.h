// Enumerations and flag values of the records and methods the module uses and
// a host shows.
#pragma once

#include "abi/types.h"

// PFactoryInfo flags, class cardinality and class flags.
inline constexpr Steinberg_int32 Steinberg_PFactoryInfo_kClassesDiscardable = 1;
inline constexpr Steinberg_int32 Steinberg_PFactoryInfo_kLicenseCheck = 2;
inline constexpr Steinberg_int32 Steinberg_PFactoryInfo_kComponentNonDiscardable = 8;
inline constexpr Steinberg_int32 Steinberg_PFactoryInfo_kUnicode = 16;
// The largest int32 value, which as a cardinality means that the number of instances has no set
// limit.
inline constexpr Steinberg_int32 Steinberg_PClassInfo_kManyInstances = 0x7FFFFFFF;
// Component flags are a set of their own: the value 1 here is unrelated to the 1 in the factory
// flags, so the two must not be mixed in one field.
inline constexpr Steinberg_uint32 Steinberg_Vst_ComponentFlags_kDistributable = 1;
inline constexpr Steinberg_uint32 Steinberg_Vst_ComponentFlags_kSimpleModeSupported = 2;

// ParameterInfo flags and the root unit.
inline constexpr Steinberg_int32 Steinberg_Vst_ParameterInfo_kCanAutomate = 1;
// Each parameter flag is a single bit, so they combine with |: an automatable list is 1 | 8 = 9.
inline constexpr Steinberg_int32 Steinberg_Vst_ParameterInfo_kIsReadOnly = 2;
inline constexpr Steinberg_int32 Steinberg_Vst_ParameterInfo_kIsWrapAround = 4;
inline constexpr Steinberg_int32 Steinberg_Vst_ParameterInfo_kIsList = 8;
inline constexpr Steinberg_int32 Steinberg_Vst_ParameterInfo_kIsHidden = 16;
// Bit 15, well above the flags before it; bypass follows at bit 16.
inline constexpr Steinberg_int32 Steinberg_Vst_ParameterInfo_kIsProgramChange = 0x8000;
inline constexpr Steinberg_int32 Steinberg_Vst_ParameterInfo_kIsBypass = 0x10000;
// The unit at the top of the unit tree, which is there even when no other units are defined.
inline constexpr Steinberg_Vst_UnitID Steinberg_Vst_kRootUnitId = 0;

// Buses.
inline constexpr Steinberg_Vst_MediaType Steinberg_Vst_MediaTypes_kAudio = 0;
inline constexpr Steinberg_Vst_MediaType Steinberg_Vst_MediaTypes_kEvent = 1;
// A direction is always given along with a media type, since audio and event buses are counted and
// indexed separately.
inline constexpr Steinberg_Vst_BusDirection Steinberg_Vst_BusDirections_kInput = 0;
inline constexpr Steinberg_Vst_BusDirection Steinberg_Vst_BusDirections_kOutput = 1;
inline constexpr Steinberg_Vst_BusType Steinberg_Vst_BusTypes_kMain = 0;
inline constexpr Steinberg_Vst_BusType Steinberg_Vst_BusTypes_kAux = 1;
// Bus flags are bits, unlike the media types, directions and bus types above, which are plain
// alternatives.
inline constexpr Steinberg_uint32 Steinberg_Vst_BusInfo_kDefaultActive = 1;
inline constexpr Steinberg_uint32 Steinberg_Vst_BusInfo_kIsControlVoltage = 2;

// Processing.
inline constexpr Steinberg_int32 Steinberg_Vst_SymbolicSampleSizes_kSample32 = 0;
inline constexpr Steinberg_int32 Steinberg_Vst_SymbolicSampleSizes_kSample64 = 1;
// The modes are alternatives numbered from 0, not bits, so compare them with == and not with &.
inline constexpr Steinberg_int32 Steinberg_Vst_ProcessModes_kRealtime = 0;
inline constexpr Steinberg_int32 Steinberg_Vst_ProcessModes_kPrefetch = 1;
inline constexpr Steinberg_int32 Steinberg_Vst_ProcessModes_kOffline = 2;

// Speakers and arrangements.
inline constexpr Steinberg_Vst_SpeakerArrangement Steinberg_Vst_kSpeakerL = 1;
inline constexpr Steinberg_Vst_SpeakerArrangement Steinberg_Vst_kSpeakerR = 2;
// Bit 19, or 0x80000. Mono has a speaker of its own, so it is not the same arrangement as a lone
// left speaker, which is 1.
inline constexpr Steinberg_Vst_SpeakerArrangement Steinberg_Vst_kSpeakerM = 1u << 19;
inline constexpr Steinberg_Vst_SpeakerArrangement Steinberg_Vst_SpeakerArr_kMono = Steinberg_Vst_kSpeakerM;
// Each speaker is one bit, so the number of set bits is the channel count: stereo is 1 | 2 = 3,
// two channels.
inline constexpr Steinberg_Vst_SpeakerArrangement Steinberg_Vst_SpeakerArr_kStereo =
    Steinberg_Vst_kSpeakerL | Steinberg_Vst_kSpeakerR;

// IBStream seek modes.
inline constexpr Steinberg_int32 Steinberg_IBStream_kIBSeekSet = 0;
inline constexpr Steinberg_int32 Steinberg_IBStream_kIBSeekCur = 1;
inline constexpr Steinberg_int32 Steinberg_IBStream_kIBSeekEnd = 2;

// The class categories a factory lists: an audio processor, and its edit
// controller.
inline constexpr char Steinberg_Vst_kVstAudioEffectClass[] = "Audio Module Class";
inline constexpr char Steinberg_Vst_kVstComponentControllerClass[] = "Component Controller Class";
