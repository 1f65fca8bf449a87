/*
 * Writes the JSON description of a module: its name and version, the factory's details and flags,
 * and an entry for each class. The text is built in one pass through a single JsonText, whose
 * nesting has to match the begin and end calls here. Helpers take that same object and write into
 * the level open at the time.
 */
#include "host/module_info.h"

#include <string_view>

#include "abi/constants.h"
#include "json_text.h"

namespace vst3host {

namespace {

// The '|'-separated list as its parts, empty ones left out.
void subCategories(JsonText& json, std::string_view text) {
  // "Fx|EQ" becomes an array of "Fx" and "EQ"; "Fx||EQ" gives the same, and an empty text gives
  // [].
  json.beginArray();
  while (!text.empty()) {
    const std::size_t bar = text.find('|');
    const std::string_view part = text.substr(0, bar);
    if (!part.empty()) json.string(part);
    // Without a further bar the whole rest is dropped, which ends the loop.
    text.remove_prefix(bar == std::string_view::npos ? text.size() : bar + 1);
  }
  json.end();
}

void classEntry(JsonText& json, const ClassDescription& c, const FactoryDescription& factory) {
  json.beginObject();
  json.key("CID").string(c.cid);
  json.key("Category").string(c.category);
  json.key("Name").string(c.name);
  json.key("Vendor").string(vendorOf(factory, c));
  json.key("Version").string(c.version);
  json.key("SDKVersion").string(c.sdkVersion);
  // key() returns the writer itself, so the array opened by the helper becomes this member's
  // value.
  subCategories(json.key("Sub Categories"), c.subCategories);
  json.key("Class Flags").number(c.classFlags);
  json.key("Cardinality").number(c.cardinality);
  json.key("Snapshots").beginArray().end();
  json.end();
}

}  // namespace

std::optional<std::string> moduleInfoJson(const std::string& bundleName, const std::string& version,
                                          const FactoryDescription& factory) {
  const auto flag = [&](Steinberg_int32 bit) { return (factory.flags & bit) != 0; };
  JsonText json;
  json.beginObject();
  json.key("Name").string(bundleName);
  json.key("Version").string(version);
  json.key("Factory Info").beginObject();
  json.key("Vendor").string(factory.vendor);
  json.key("URL").string(factory.url);
  json.key("E-Mail").string(factory.email);
  json.key("Flags").beginObject();
  json.key("Unicode").boolean(flag(Steinberg_PFactoryInfo_kUnicode));
  json.key("Classes Discardable").boolean(flag(Steinberg_PFactoryInfo_kClassesDiscardable));
  json.key("Component Non Discardable").boolean(flag(Steinberg_PFactoryInfo_kComponentNonDiscardable));
  // Closes the flags and then the factory's object around them, so the next key lands at the top
  // level.
  json.end().end();
  json.key("Compatibility").beginArray().end();
  json.key("Classes").beginArray();
  for (const ClassDescription& c : factory.classes) classEntry(json, c, factory);
  json.end().end();
  // A single text that is not UTF-8, from the factory or a class, discards the whole result, since
  // it would not be valid JSON.
  if (!json.valid()) return std::nullopt;
  return json.text() + "\n";
}

}  // namespace vst3host
