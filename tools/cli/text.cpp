/*
 * Checks typed names, hex IDs and numbers without throwing: a mismatch comes back as false or an
 * empty optional.
 */
#include "cli/text.h"

#include <cctype>
#include <charconv>

#include "cli/decimal.h"

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because tolower is undefined for negative char values other than EOF.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::optional<Steinberg_Vst_ParamID> hexId(std::string_view text) {
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  Steinberg_Vst_ParamID id = 0;
  const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), id, 16);
  // The whole text must be used up, so "0x1g" is refused, as is a number too large for the ID
  // type.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

bool isPlainNumber(std::string_view text, std::string_view units) {
  // Fixed notation only, and finite (decimalFromChars reads no "nan" or
  // "inf"): the controller reads no exponent, and would take "1e4" as 1.
  double value = 0;
  const auto [end, error] = decimalFromChars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc()) return false;
  // For "1000 hz" the rest is " hz"; without its spaces it matches the units "Hz".
  std::string_view rest(end, text.data() + text.size() - end);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return rest.empty() || (!units.empty() && equalsIgnoringCase(rest, units));
}
