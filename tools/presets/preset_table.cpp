/*
 * Turns the table's text into titles and rows in a single pass, stopping at the first line that
 * breaks a rule. Each line is split into trimmed cells; the first that is neither blank nor a
 * comment must be the heading, and it fixes the cell count for the rows after it. Success leaves
 * why untouched, so a caller that tests it must pass it in empty.
 */
#include "preset_table.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string_view>

namespace {

std::string trimmed(std::string_view text) {
  // Lines are split at \n alone, so the \r of a CRLF file is dropped here.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::size_t from = 0;
  // N bars give N + 1 cells, empty ones included: "A | 1 |" yields "A", "1" and "".
  for (std::size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
    out.push_back(trimmed(std::string_view(line).substr(from, bar - from)));
  out.push_back(trimmed(std::string_view(line).substr(from)));
  return out;
}

// The name becomes a file name, listed by hosts as it is: no character that a
// system's file names refuse.
bool isFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\*?/:<>|\"") == std::string::npos && name.front() != '.';
}

}  // namespace

PresetTable readPresetTable(const std::string& text, std::string& why) {
  PresetTable table;
  std::set<std::string> names;
  std::istringstream lines(text);
  int number = 0;
  const auto fail = [&](const std::string& message) {
    why = "line " + std::to_string(number) + ": " + message;
    return PresetTable{};
  };
  for (std::string line; std::getline(lines, line);) {
    // Skipped lines count too, so the number in a message matches the text.
    ++number;
    if (trimmed(line).empty() || trimmed(line).front() == '#') continue;
    std::vector<std::string> row = cells(line);
    // Empty titles mean no heading yet; requiring two cells ensures they are filled afterwards.
    if (table.titles.empty()) {
      if (row.size() < 2 || row.front() != "name") return fail("the heading is \"name | TITLE | ...\"");
      table.titles.assign(row.begin() + 1, row.end());
      continue;
    }
    // Callers index values and titles together, so their lengths must agree.
    if (row.size() != table.titles.size() + 1)
      return fail(std::to_string(row.size()) + " cells where the heading has " +
                  std::to_string(table.titles.size() + 1));
    PresetRow preset{row.front(), {}};
    if (!isFileName(preset.name)) return fail("\"" + preset.name + "\" cannot be a file name");
    if (!names.insert(preset.name).second) return fail("\"" + preset.name + "\" comes twice");
    for (std::size_t c = 1; c < row.size(); ++c) {
      // strtod reads the C locale's numbers, the one a program starts in;
      // not every C++ library this builds with has from_chars for double.
      const std::string& cell = row[c];
      char* end = nullptr;
      const double value = std::strtod(cell.c_str(), &end);
      // An empty cell needs its own test, since end then equals the cell's end; "1.5x" stops
      // early, and "nan" or "1e999" is not finite.
      if (cell.empty() || end != cell.c_str() + cell.size() || !std::isfinite(value))
        return fail("\"" + cell + "\" is not a number");
      preset.values.push_back(value);
    }
    table.rows.push_back(std::move(preset));
  }
  if (table.rows.empty()) {
    why = "no preset";
    return {};
  }
  return table;
}
