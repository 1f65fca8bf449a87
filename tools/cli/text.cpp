#include "cli/text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include <utility>

std::string utf8Of(const Steinberg_char16* text, std::size_t capacity) {
  std::string out;
  for (std::size_t i = 0; i < capacity && text[i] != 0; ++i) {
    const char32_t c = text[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {  // the basic plane is all a parameter title or unit needs
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string utf16Of(std::string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : (b & 0x0F);
    for (int k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    out += static_cast<char16_t>(c);
    i += length;
  }
  return out;
}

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
