// The factory presets' table (factory_presets.txt): '#' comment lines, a
// heading of parameter titles, then one line per preset, the cells split at
// '|' and trimmed.
#pragma once

#include <string>
#include <vector>

struct PresetRow {
  std::string name;
  std::vector<double> values;  // plain, in the heading's order
};

struct PresetTable {
  std::vector<std::string> titles;
  std::vector<PresetRow> rows;
};

// The table, or an empty one and the first fault in why: "line N: ..." or
// "no preset".
PresetTable readPresetTable(const std::string& text, std::string& why);
