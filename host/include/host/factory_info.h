// What a module's factory says about itself and its classes, as a host lists
// them: PFactoryInfo, each class's PClassInfo and, where the factory offers
// IPluginFactory2, its PClassInfo2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "abi/ifactory.h"
#include "abi/uid.h"

struct ClassDescription {
  Steinberg_UidImage id;
  std::string cid;  // 32 hex digits
  std::string category;
  std::string name;
  std::int32_t cardinality = 0;
  // From the second class record, when the factory has it.
  std::string vendor;
  std::string version;
  std::string sdkVersion;
  std::string subCategories;  // '|'-separated
  std::uint32_t classFlags = 0;
};

struct FactoryDescription {
  std::string vendor;
  std::string url;
  std::string email;
  std::int32_t flags = 0;
  std::vector<ClassDescription> classes;
};

// The category of the classes that process audio.
inline constexpr char audioEffectCategory[] = "Audio Module Class";

// A factory info the factory refuses stays empty; a class it refuses to
// describe is left out.
FactoryDescription describeFactory(Steinberg_IPluginFactory3* factory);

// The first class of the audio effect category, or null.
const ClassDescription* audioEffectOf(const FactoryDescription& factory);
