// The two audio buses: one mono input, one mono output, both main and active
// by default. getBusInfo hands these records out whole.
#pragma once

#include "abi/constants.h"
#include "abi/records.h"
#include "data/utf16.h"

template <std::size_t N>
constexpr Steinberg_Vst_BusInfo makeAudioBusInfo(Steinberg_Vst_BusDirection direction, const char16_t (&name)[N]) {
  Steinberg_Vst_BusInfo bus{};
  bus.mediaType = Steinberg_Vst_MediaTypes_kAudio;
  bus.direction = direction;
  bus.channelCount = 1;
  fillString128(bus.name, name);
  bus.busType = Steinberg_Vst_BusTypes_kMain;
  bus.flags = Steinberg_Vst_BusInfo_kDefaultActive;
  return bus;
}

inline constexpr Steinberg_Vst_BusInfo busInfoAudioInput =
    makeAudioBusInfo(Steinberg_Vst_BusDirections_kInput, u"Input");
inline constexpr Steinberg_Vst_BusInfo busInfoAudioOutput =
    makeAudioBusInfo(Steinberg_Vst_BusDirections_kOutput, u"Output");
