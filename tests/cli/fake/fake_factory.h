// The factory of a fake bundle, written against the ABI alone as another
// vendor's would be: the bundle describes its vendor and its classes, and
// fake_factory.cpp answers a host's factory calls (IPluginFactory and
// IPluginFactory2) and exports the module's entry points.
#pragma once

#include "abi/ifactory.h"

struct FakeClass {
  Steinberg_UidImage cid;
  const char* category;
  const char* name;
  // What IPluginFactory2 adds.
  const char* subCategories;
  const char* vendor;
  const char* version;
  const char* sdkVersion;
};

struct FakeFactory {
  const char* vendor;
  const char* url;
  const FakeClass* classes;
  Steinberg_int32 classCount;
  // An instance of the class cid answering iid, or kNoInterface with *obj
  // already null.
  Steinberg_tresult (*createInstance)(Steinberg_FIDString cid, Steinberg_FIDString iid, void** obj);
};

// Each bundle defines its own.
extern const FakeFactory fakeFactory;
