// The names of the VST 3 flag bits a host shows, by record.
#pragma once

#include <cstdint>
#include <string>

#include "abi/constants.h"

// A mask and the text shown for it. The tables below are split by record because flagText must be
// given the one that matches the flags' origin.
struct FlagName {
  std::uint32_t bit;
  const char* name;
};

// The order of entries here, not the value of the bits, decides the order of the names in
// flagText's result.
inline constexpr FlagName factoryFlagNames[] = {
    {Steinberg_PFactoryInfo_kClassesDiscardable, "Classes Discardable"},
    {Steinberg_PFactoryInfo_kLicenseCheck, "License Check"},
    {Steinberg_PFactoryInfo_kComponentNonDiscardable, "Component Non Discardable"},
    {Steinberg_PFactoryInfo_kUnicode, "Unicode"}};
inline constexpr FlagName classFlagNames[] = {
    {Steinberg_Vst_ComponentFlags_kDistributable, "Distributable"},
    {Steinberg_Vst_ComponentFlags_kSimpleModeSupported, "Simple Mode Supported"}};
inline constexpr FlagName parameterFlagNames[] = {{Steinberg_Vst_ParameterInfo_kCanAutomate, "Can Automate"},
                                                  {Steinberg_Vst_ParameterInfo_kIsReadOnly, "Read Only"},
                                                  {Steinberg_Vst_ParameterInfo_kIsWrapAround, "Wrap Around"},
                                                  {Steinberg_Vst_ParameterInfo_kIsList, "List"},
                                                  {Steinberg_Vst_ParameterInfo_kIsHidden, "Hidden"},
                                                  {Steinberg_Vst_ParameterInfo_kIsProgramChange, "Program Change"},
                                                  {Steinberg_Vst_ParameterInfo_kIsBypass, "Bypass"}};
inline constexpr FlagName busFlagNames[] = {{Steinberg_Vst_BusInfo_kDefaultActive, "Default Active"},
                                            {Steinberg_Vst_BusInfo_kIsControlVoltage, "Is Control Voltage"}};

// "Can Automate, List", or "none".
template <std::size_t N>
std::string flagText(std::uint32_t flags, const FlagName (&names)[N]) {
  std::string text;
  // With the bits for Can Automate and List set, the first match finds the text empty and adds no
  // separator, and the second appends ", List". A set bit that has no entry in the table is passed
  // over silently.
  for (const FlagName& f : names)
    if ((flags & f.bit) != 0) text += (text.empty() ? "" : ", ") + std::string(f.name);
  // So "none" stands for flags of 0 and also for flags whose set bits are all missing from the
  // table.
  return text.empty() ? "none" : text;
}
