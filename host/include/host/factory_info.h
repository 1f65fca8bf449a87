// What a module's factory says about itself and its classes, as a host lists
// them: PFactoryInfo, and each class from the richest record the factory
// offers: PClassInfoW through IPluginFactory3, PClassInfo2 through
// IPluginFactory2, else PClassInfo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "abi/constants.h"
#include "abi/ifactory.h"
#include "abi/uid.h"

namespace vst3host {

// The record a class was read from.
enum class ClassRecord { basic, second, unicode };

struct ClassDescription {
  Steinberg_UidImage id;
  std::string cid;  // 32 hex digits
  std::string category;
  std::string name;
  std::int32_t cardinality = 0;
  // From the second or the Unicode record, when the factory has them; the
  // Unicode record's UTF-16 texts as UTF-8.
  std::string vendor;
  std::string version;
  std::string sdkVersion;
  std::string subCategories;  // '|'-separated
  std::uint32_t classFlags = 0;
  ClassRecord record = ClassRecord::basic;
};

struct FactoryDescription {
  std::string vendor;
  std::string url;
  std::string email;
  std::int32_t flags = 0;
  std::vector<ClassDescription> classes;
};

// The category of the classes that process audio.
inline constexpr auto& audioEffectCategory = Steinberg_Vst_kVstAudioEffectClass;

// A factory info the factory refuses stays empty; a class record it refuses
// gives way to the next plainer one, and a class it refuses to describe at
// all is left out.
FactoryDescription describeFactory(Steinberg_IPluginFactory3* factory);

// The first processor class (category "Audio Module Class"), or null.
const ClassDescription* processorClassOf(const FactoryDescription& factory);

// The class's vendor, or the factory's where the class leaves it empty, as
// hosts show it.
const std::string& vendorOf(const FactoryDescription& factory, const ClassDescription& c);

}  // namespace vst3host
