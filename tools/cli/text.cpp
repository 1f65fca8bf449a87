#include "cli/text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include <utility>

std::string uidText(const char (&bytes)[16]) {
  unsigned char image[16];
  std::memcpy(image, bytes, 16);
#if defined(QUORVEL_SYSTEM_WINDOWS)
  // The COM image stores the first word and both halves of the second least
  // significant byte first; the text reads them as numbers.
  std::swap(image[0], image[3]);
  std::swap(image[1], image[2]);
  std::swap(image[4], image[5]);
  std::swap(image[6], image[7]);
#endif
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char v : image) {
    out += digits[v >> 4];
    out += digits[v & 0xF];
  }
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::optional<Steinberg_Vst_ParamID> hexId(std::string_view text) {
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  Steinberg_Vst_ParamID id = 0;
  const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), id, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

bool isPlainNumber(std::string_view text, std::string_view units) {
  // Fixed notation only, and finite: the controller reads no exponent, "nan"
  // or "inf", and would take "1e4" as 1.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || !std::isfinite(value)) return false;
  std::string_view rest(end, text.data() + text.size() - end);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return rest.empty() || (!units.empty() && equalsIgnoringCase(rest, units));
}
