/*
 * Turns NAME=VALUE texts into parameter IDs with values, looking up each name in the given
 * instance.
 */
#include "cli/settings.h"

#include "cli/instance_calls.h"
#include "cli/tool_error.h"

using namespace vst3host;

std::pair<std::string, std::string> nameAndValue(const std::string& assignment) {
  // Later signs stay in the value: "A=b=c" gives "A" and "b=c". "A=" passes with an empty value,
  // but "=5" throws.
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos || equals == 0)
    throw ToolError(exitBadInput, "\"" + assignment + "\" is not NAME=VALUE");
  return {assignment.substr(0, equals), assignment.substr(equals + 1)};
}

std::vector<ParameterValue> parseSettings(const Instance& instance, const std::vector<std::string>& assignments) {
  std::vector<ParameterValue> values;
  // A repeated name adds a second entry, in the order given.
  for (const std::string& assignment : assignments) {
    const auto [name, text] = nameAndValue(assignment);
    const ParameterDescription parameter = parameterNamed(instance, name);
    values.emplace_back(parameter.id, typedValue(instance, parameter, text));
  }
  return values;
}
