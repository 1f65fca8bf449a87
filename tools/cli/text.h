// The parameter names and values a user types.
#pragma once

#include <optional>
#include <string_view>

#include "abi/types.h"

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// "0x" followed by hex digits, as a parameter ID.
std::optional<Steinberg_Vst_ParamID> hexId(std::string_view text);

// A finite decimal number in fixed notation, optionally followed by the given units: the text
// a host's generic editor would accept for the parameter.
bool isPlainNumber(std::string_view text, std::string_view units);
