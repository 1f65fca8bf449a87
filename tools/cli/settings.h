// What a user types for a parameter, as the processor receives it: NAME=VALUE
// with the name a title or a hex ID and the value in plain units.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/instance.h"

// Splits at the first '='; throws ToolError when there is none.
std::pair<std::string, std::string> nameAndValue(const std::string& assignment);

std::vector<vst3host::ParameterValue> parseSettings(const vst3host::Instance& instance,
                                                    const std::vector<std::string>& assignments);
