// The names of the VST 3 flag bits a host shows, by record.
#pragma once

#include <cstdint>
#include <string>

struct FlagName {
  std::uint32_t bit;
  const char* name;
};

inline constexpr FlagName factoryFlagNames[] = {
    {1, "Classes Discardable"}, {2, "License Check"}, {8, "Component Non Discardable"}, {16, "Unicode"}};
inline constexpr FlagName classFlagNames[] = {{1, "Distributable"}, {2, "Simple Mode Supported"}};
inline constexpr FlagName parameterFlagNames[] = {{1, "Can Automate"}, {2, "Read Only"}, {4, "Wrap Around"},
                                                  {8, "List"},         {16, "Hidden"},   {0x8000, "Program Change"},
                                                  {0x10000, "Bypass"}};
inline constexpr FlagName busFlagNames[] = {{1, "Default Active"}, {2, "Is Control Voltage"}};

// "Can Automate, List", or "none".
template <std::size_t N>
std::string flagText(std::uint32_t flags, const FlagName (&names)[N]) {
  std::string text;
  for (const FlagName& f : names)
    if ((flags & f.bit) != 0) text += (text.empty() ? "" : ", ") + std::string(f.name);
  return text.empty() ? "none" : text;
}
