// What `preset show` prints for a preset that `preset save` wrote: the
// processor state, then the metadata right after it, and the metadata the
// tool writes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ShownPreset {
  std::string classId;  // 32 hex digits
  std::size_t componentSize = 0;
  std::size_t infoSize = 0;
  std::string plugInName;
  std::string category;
  std::string name;
  std::vector<std::string> parameters;  // "Title: value", as listed
};

// The chunks start after the 48-byte header.
inline std::string shownText(const ShownPreset& p) {
  std::string text = "class: " + p.classId + "\nchunks:\n  Comp: " + std::to_string(p.componentSize) +
                     " bytes at 48\n  Info: " + std::to_string(p.infoSize) + " bytes at " +
                     std::to_string(48 + p.componentSize) +
                     "\nmetadata:\n  MediaType: VstPreset\n  PlugInName: " + p.plugInName +
                     "\n  PlugInCategory: " + p.category + "\n  Name: " + p.name + "\nparameters:\n";
  for (const std::string& parameter : p.parameters) text += "  " + parameter + "\n";
  return text;
}
