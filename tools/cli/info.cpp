/*
 * Describes a bundle as one JSON document and prints it either as JSON or as indented text.
 * describe gathers the factory's and classes' data from the bundle, and opens an instance for what
 * only a live one can tell: parameters, buses, latency and tail. Both outputs come from the same
 * document, so a field added there shows up in both.
 */
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "abi/constants.h"
#include "cli/bundle.h"
#include "cli/commands.h"
#include "cli/flag_names.h"
#include "cli/instance_calls.h"

using namespace vst3host;

namespace {

using Json = nlohmann::ordered_json;

// An ordered_json object keeps its keys in the order written here, and that is the order in which
// they are printed.
Json classJson(const ClassDescription& c) {
  return {{"cid", c.cid},
          {"category", c.category},
          {"name", c.name},
          {"vendor", c.vendor},
          {"version", c.version},
          {"sdkVersion", c.sdkVersion},
          {"subCategories", c.subCategories},
          {"classFlags", flagText(c.classFlags, classFlagNames)},
          {"cardinality", c.cardinality}};
}

// Starts as an explicit array so that a direction without buses gives [] and not null. Any bus
// type other than main is reported as "aux".
Json busesJson(const Instance& instance, Steinberg_Vst_BusDirection direction) {
  Json list = Json::array();
  for (const BusDescription& b : instance.buses(direction))
    list.push_back({{"name", b.name},
                    {"channels", b.channelCount},
                    {"type", b.busType == Steinberg_Vst_BusTypes_kMain ? "main" : "aux"},
                    {"flags", flagText(b.flags, busFlagNames)}});
  return list;
}

Json describe(const Bundle& bundle) {
  const FactoryDescription& f = bundle.factory();
  Json classes = Json::array();
  for (const ClassDescription& c : f.classes) classes.push_back(classJson(c));
  // Throws when the plug-in refuses a step, so nothing is printed for a bundle whose processor
  // cannot be set up. The instance ends with this function, while the caller's Bundle is still
  // there.
  const std::unique_ptr<Instance> instance = openInstance(bundle);
  Json parameters = Json::array();
  // Default, minimum and maximum are the controller's own texts for the default value and for
  // normalized 0 and 1; defaultNormalized keeps the raw number beside them.
  for (const ParameterDescription& p : instance->parameters())
    parameters.push_back({{"id", p.id},
                          {"title", p.title},
                          {"shortTitle", p.shortTitle},
                          {"units", p.units},
                          {"default", instance->textOf(p.id, p.defaultNormalized)},
                          {"minimum", instance->textOf(p.id, 0)},
                          {"maximum", instance->textOf(p.id, 1)},
                          {"defaultNormalized", p.defaultNormalized},
                          {"stepCount", p.stepCount},
                          {"flags", flagText(static_cast<std::uint32_t>(p.flags), parameterFlagNames)}});
  // The nested braces become JSON objects because each inner pair starts with a string.
  return {{"bundle", bundle.path()},
          {"factory",
           {{"vendor", f.vendor},
            {"url", f.url},
            {"email", f.email},
            {"flags", flagText(static_cast<std::uint32_t>(f.flags), factoryFlagNames)}}},
          {"classes", classes},
          {"audioEffect", bundle.processorClass().cid},
          {"inputs", busesJson(*instance, Steinberg_Vst_BusDirections_kInput)},
          {"outputs", busesJson(*instance, Steinberg_Vst_BusDirections_kOutput)},
          {"parameters", parameters},
          {"latencySamples", instance->latency()},
          {"tailSamples", instance->tail()}};
}

// The same document for reading: one "key: value" line per field, records
// indented under their heading. IDs show in hex.
void printText(const Json& value, const std::string& indent) {
  // For an array, items() gives the index as the key, so the first class appears under "0:" below
  // "classes:".
  for (const auto& [key, item] : value.items()) {
    // An empty array or object has no lines to indent, so it falls to the last branch and shows as
    // [] or {} beside its key.
    if (item.is_structured() && !item.empty()) {
      std::cout << indent << key << ":\n";
      printText(item, indent + "  ");
    } else if (key == "id" && item.is_number()) {
      // Room for "0x", the eight digits of a 32-bit ID and the terminator. ID 255 shows as 0xff, a
      // form that parameterNamed also accepts.
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%x", item.get<unsigned>());
      std::cout << indent << key << ": " << hex << "\n";
    } else {
      // Strings are printed as they are, since dump() would put them in quotes and escape them;
      // numbers and the rest go through dump().
      std::cout << indent << key << ": " << (item.is_string() ? item.get<std::string>() : item.dump()) << "\n";
    }
  }
}

}  // namespace

void runInfo(const InfoOptions& options) {
  // The Bundle is declared here, outside describe, so that it outlives the instance made from its
  // module.
  const Bundle bundle(options.bundle);
  const Json document = describe(bundle);
  if (options.json)
    std::cout << document.dump(2) << "\n";
  else
    printText(document, "");
}
