// JSON text, pretty-printed with an indent of two: each member and element on
// a line of its own, two spaces deeper per level, an empty object or array as
// {} or [], and in strings only the quote, the backslash and the control
// characters escaped (as \b \f \n \r \t or \u00xx). Strings must be UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vst3host {

class JsonText {
 public:
  JsonText& beginObject() { return begin('{', '}'); }
  JsonText& beginArray() { return begin('[', ']'); }
  JsonText& end();
  // The member's name; its value follows.
  JsonText& key(std::string_view name);
  JsonText& string(std::string_view text);
  JsonText& boolean(bool value);
  JsonText& number(std::int64_t value);

  // False once a string was not UTF-8.
  bool valid() const { return valid_; }
  const std::string& text() const { return text_; }

 private:
  struct Level {
    char close;
    bool hasItems = false;
  };
  JsonText& begin(char open, char close);
  // What goes before a member or an element: the comma after the one
  // before, the line and its indent; nothing for the value of a member.
  void item();
  void newLine();
  void quoted(std::string_view text);

  std::string text_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
  bool valid_ = true;
};

}  // namespace vst3host
