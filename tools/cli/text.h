// Text forms a host shows: class
// IDs as 32 hex digits, and the parameter names and values a user types.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "abi/types.h"
#include "host/uid_text.h"
#include "host/utf16_text.h"

template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}


bool equalsIgnoringCase(std::string_view a, std::string_view b);

// "0x" followed by hex digits, as a parameter ID.
std::optional<Steinberg_Vst_ParamID> hexId(std::string_view text);

// A finite decimal number in fixed notation, optionally followed by the given units: the text
// a host's generic editor would accept for the parameter.
bool isPlainNumber(std::string_view text, std::string_view units);
