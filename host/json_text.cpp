/*
 * Builds JSON text piece by piece into one string. begin() and end() keep a stack of open levels,
 * and item() uses its top to decide on commas and line breaks before a value. key() sets
 * afterKey_, which makes the next value stay on the key's line. Text passes through quoted(),
 * which escapes it and clears valid_ on bytes that are not UTF-8, so callers need to ask valid()
 * only once at the end.
 */
#include "json_text.h"

#include <cstdio>

namespace vst3host {

namespace {

// The length of the UTF-8 sequence that starts the text, or 0 where none
// does: overlong forms, surrogates and code points beyond U+10FFFF are none.
std::size_t sequenceLength(std::string_view text) {
  // The text must not be empty, as its first byte is read at once.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  // Leads 0xC0 and 0xC1 are left out, since they could only encode values below 0x80 in overlong
  // form.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The lead narrows the second byte: E0 80 80 is overlong and fails against A0, ED A0 80 would
    // be the surrogate U+D800 and fails against 9F, and F4 90 would start U+110000 and fails
    // against 8F.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size is checked first, so that a sequence cut off by the end of the text is not read
  // beyond it.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

JsonText& JsonText::begin(char open, char close) {
  item();
  text_ += open;
  levels_.push_back({close});
  return *this;
}

// Needs an open level. The level is removed before the line break, which puts the closing
// character at the indent of the line that opened it.
JsonText& JsonText::end() {
  const Level level = levels_.back();
  levels_.pop_back();
  if (level.hasItems) newLine();
  text_ += level.close;
  return *this;
}

JsonText& JsonText::key(std::string_view name) {
  item();
  quoted(name);
  text_ += ": ";
  afterKey_ = true;
  return *this;
}

JsonText& JsonText::string(std::string_view text) {
  item();
  quoted(text);
  return *this;
}

JsonText& JsonText::boolean(bool value) {
  item();
  text_ += value ? "true" : "false";
  return *this;
}

JsonText& JsonText::number(std::int64_t value) {
  item();
  text_ += std::to_string(value);
  return *this;
}

void JsonText::item() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // A value outside all levels is the document itself and gets neither comma nor line.
  if (levels_.empty()) return;
  if (levels_.back().hasItems) text_ += ',';
  levels_.back().hasItems = true;
  newLine();
}

void JsonText::newLine() {
  text_ += '\n';
  text_.append(2 * levels_.size(), ' ');
}

void JsonText::quoted(std::string_view text) {
  text_ += '"';
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text.front());
    std::size_t length = 1;
    switch (c) {
      case '"': text_ += "\\\""; break;
      case '\\': text_ += "\\\\"; break;
      case '\b': text_ += "\\b"; break;
      case '\f': text_ += "\\f"; break;
      case '\n': text_ += "\\n"; break;
      case '\r': text_ += "\\r"; break;
      case '\t': text_ += "\\t"; break;
      default:
        if (c < 0x20) {
          char escape[7];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          text_ += escape;
        } else {
          length = sequenceLength(text);
          if (length == 0) {
            // The bad byte is kept and skipped alone, so the loop moves on and the rest of the
            // text is still checked.
            valid_ = false;
            length = 1;
          }
          text_.append(text.substr(0, length));
        }
    }
    text.remove_prefix(length);
  }
  text_ += '"';
}

}  // namespace vst3host
