// What describeFactory reads, against a factory of the test's own that offers
// one, two or all three factory interfaces and writes a different text into
// each class record, so that every field shows which record it came from.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "abi/constants.h"
#include "abi/result.h"
#include "host/factory_info.h"
#include "host/uid_text.h"

using namespace vst3host;

namespace {

// Sets how one fake answers. The interfaces value is cumulative, and the refusals are separate
// from it: an interface can be offered by queryInterface while its class info call still fails,
// which is how the fallbacks are reached.
struct Offer {
  int interfaces;       // 1: IPluginFactory only, 2: and IPluginFactory2, 3: and IPluginFactory3
  bool refusesUnicode;  // getClassInfoUnicode answers kResultFalse
  bool refusesSecond;   // getClassInfo2 answers kResultFalse
  bool refusesBasic;    // getClassInfo answers kResultFalse
};

// Laid out like a COM object in C: the vtable pointer must stay the first member, because callers
// given an IPluginFactory3 pointer read it from the start of the object. The offer behind it is
// seen only by the fake's own functions.
struct FakeFactory {
  const Steinberg_IPluginFactory3Vtbl* lpVtbl;
  Offer offer;
};

// Turns the object pointer that each vtable call passes first back into the fake, to reach its
// offer.
FakeFactory& self(void* object) { return *static_cast<FakeFactory*>(object); }

// N is deduced from the record's field. strncpy fills the rest of the field with zeros but writes
// no terminator when the text has N or more characters, so the texts used here must be shorter
// than their fields.
template <std::size_t N>
void put(char (&field)[N], const char* text) {
  std::strncpy(field, text, N);
}
// The UTF-16 counterpart for the wide record. The loop stops once it has copied the terminating
// zero, so it never reads past the end of the text; units after the terminator keep their old
// contents.
template <std::size_t N>
void put(Steinberg_char16 (&field)[N], const char16_t* text) {
  for (std::size_t i = 0; i < N; ++i)
    if ((field[i] = text[i]) == 0) break;
}

// Each record its own class ID, counts and texts.
constexpr Steinberg_UidImage basicId = Steinberg_inlineUid(1, 1, 1, 1);
constexpr Steinberg_UidImage secondId = Steinberg_inlineUid(2, 2, 2, 2);
constexpr Steinberg_UidImage unicodeId = Steinberg_inlineUid(3, 3, 3, 3);

// Compares the requested ID with only the first offer.interfaces entries, so the array's order
// matters: with 2, a request for IPluginFactory3 runs out of entries and gets kNoInterface. One
// object can serve all three because each later interface's table begins with the methods of the
// one before it.
Steinberg_tresult SMTG_STDMETHODCALLTYPE queryInterface(void* object, const Steinberg_TUID iid, void** obj) {
  const Steinberg_UidImage* offered[] = {&Steinberg_IPluginFactory_iid, &Steinberg_IPluginFactory2_iid,
                                         &Steinberg_IPluginFactory3_iid};
  for (int i = 0; i < self(object).offer.interfaces; ++i)
    if (std::memcmp(iid, offered[i]->bytes, 16) == 0) {
      *obj = object;
      return Steinberg_kResultOk;
    }
  *obj = nullptr;
  return Steinberg_kNoInterface;
}
// The count is constant because the fake lives on the test's stack and is never freed through
// release.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE addRef(void*) { return 1; }
Steinberg_uint32 SMTG_STDMETHODCALLTYPE release(void*) { return 1; }

Steinberg_tresult SMTG_STDMETHODCALLTYPE getFactoryInfo(void*, Steinberg_PFactoryInfo* info) {
  put(info->vendor, "Factory vendor");
  put(info->url, "https://example.invalid");
  put(info->email, "mail@example.invalid");
  info->flags = Steinberg_PFactoryInfo_kUnicode;
  return Steinberg_kResultOk;
}
// One class is reported whatever the offer, even when all its records are refused.
Steinberg_int32 SMTG_STDMETHODCALLTYPE countClasses(void*) { return 1; }

// The index is ignored here and in the two richer calls, as there is only one class. Cardinality
// 1, 2 or 3 tells the three records apart, just as the texts do.
Steinberg_tresult SMTG_STDMETHODCALLTYPE getClassInfo(void* object, Steinberg_int32, Steinberg_PClassInfo* info) {
  if (self(object).offer.refusesBasic) return Steinberg_kResultFalse;
  std::memcpy(info->cid, basicId.bytes, 16);
  info->cardinality = 1;
  put(info->category, "Basic category");
  put(info->name, "Basic name");
  return Steinberg_kResultOk;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE getClassInfo2(void* object, Steinberg_int32, Steinberg_PClassInfo2* info) {
  if (self(object).offer.refusesSecond) return Steinberg_kResultFalse;
  std::memcpy(info->cid, secondId.bytes, 16);
  info->cardinality = 2;
  put(info->category, "Second category");
  put(info->name, "Second name");
  info->classFlags = 2;
  put(info->subCategories, "Fx|Second");
  // Empty on purpose: vendorOf has to fall back to the factory's vendor, which the second
  // expectation lists.
  put(info->vendor, "");
  put(info->version, "2.0");
  put(info->sdkVersion, "VST VST 3.7.12 | second");
  return Steinberg_kResultOk;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE getClassInfoUnicode(void* object, Steinberg_int32,
                                                             Steinberg_PClassInfoW* info) {
  if (self(object).offer.refusesUnicode) return Steinberg_kResultFalse;
  std::memcpy(info->cid, unicodeId.bytes, 16);
  info->cardinality = 3;
  put(info->category, "Unicode category");
  // Covers the longer UTF-8 lengths: U+00E9 takes two bytes, U+20AC three, and U+1D11E four. The
  // last is a surrogate pair in UTF-16, so both units must be combined before conversion; the
  // unicode expectation spells out the resulting bytes.
  put(info->name, u"Unicode name \u00e9 \u20ac \U0001D11E");
  info->classFlags = 3;
  put(info->subCategories, "Fx|Unicode");
  put(info->vendor, u"Unicode vendor");
  put(info->version, u"3.0");
  put(info->sdkVersion, u"VST 3.7.12");
  return Steinberg_kResultOk;
}
// These tests only describe classes, so creation reports no interface and leaves the caller a null
// pointer.
Steinberg_tresult SMTG_STDMETHODCALLTYPE createInstance(void*, Steinberg_FIDString, Steinberg_FIDString, void** obj) {
  *obj = nullptr;
  return Steinberg_kNoInterface;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE setHostContext(void*, Steinberg_FUnknown*) {
  return Steinberg_kNotImplemented;
}

// One table serves every fake; what differs between cases is read from the object's offer at call
// time. Designated initializers must follow the order in which the vtable struct declares its
// members.
constexpr Steinberg_IPluginFactory3Vtbl fakeVtbl = {
    .queryInterface = queryInterface,
    .addRef = addRef,
    .release = release,
    .getFactoryInfo = getFactoryInfo,
    .countClasses = countClasses,
    .getClassInfo = getClassInfo,
    .createInstance = createInstance,
    .getClassInfo2 = getClassInfo2,
    .getClassInfoUnicode = getClassInfoUnicode,
    .setHostContext = setHostContext,
};

// What the description should hold once a given record has been chosen, with all text already in
// UTF-8.
struct Expected {
  ClassRecord record;
  Steinberg_UidImage id;
  const char* category;
  const char* name;
  std::int32_t cardinality;
  const char* vendor;  // as hosts show it
  const char* version;
  const char* sdkVersion;
  const char* subCategories;
  std::uint32_t classFlags;
};

// The basic record has no vendor, versions, subcategories or flags: those come out empty or 0, and
// the vendor shown is the factory's.
const Expected basic{ClassRecord::basic, basicId, "Basic category", "Basic name", 1, "Factory vendor", "", "", "", 0};
const Expected second{ClassRecord::second, secondId, "Second category",         "Second name", 2,
                      "Factory vendor",    "2.0",    "VST VST 3.7.12 | second", "Fx|Second",   2};
const Expected unicode{ClassRecord::unicode,
                       unicodeId,
                       "Unicode category",
                       "Unicode name \xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E",
                       3,
                       "Unicode vendor",
                       "3.0",
                       "VST 3.7.12",
                       "Fx|Unicode",
                       3};

// Pairs an offer with the record that should win under it.
struct Case {
  const char* name;
  Offer offer;
  Expected expected;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The order of preference is unicode, second, basic, and a refusal moves one step down. With {3,
// true, false, false} the unicode call fails and the second record is used; with {3, true, true,
// false} the basic one is. The last row starts at IPluginFactory2, so a single refusal already
// leads to basic.
const Case cases[] = {
    {"FirstInterfaceOnly", {1, false, false, false}, basic},
    {"SecondInterface", {2, false, false, false}, second},
    {"ThirdInterface", {3, false, false, false}, unicode},
    {"UnicodeRecordRefused", {3, true, false, false}, second},
    {"UnicodeAndSecondRefused", {3, true, true, false}, basic},
    {"SecondRefusedOnAFactory2", {2, false, true, false}, basic},
};

class DescribeFactory : public ::testing::TestWithParam<Case> {};

TEST_P(DescribeFactory, ReadsEachClassFromTheRichestRecordOffered) {
  FakeFactory fake{&fakeVtbl, GetParam().offer};
  // The cast holds because the vtable pointer is the fake's first member. With fewer interfaces
  // offered, the fake still has a full table, so the offer is visible only through queryInterface.
  const FactoryDescription f = describeFactory(reinterpret_cast<Steinberg_IPluginFactory3*>(&fake));
  EXPECT_EQ(f.vendor, "Factory vendor");
  EXPECT_EQ(f.url, "https://example.invalid");
  EXPECT_EQ(f.email, "mail@example.invalid");
  EXPECT_EQ(f.flags, Steinberg_PFactoryInfo_kUnicode);
  // An assertion rather than an expectation, since classes[0] is read next.
  ASSERT_EQ(f.classes.size(), 1u);
  const ClassDescription& c = f.classes[0];
  const Expected& e = GetParam().expected;
  EXPECT_EQ(c.record, e.record);
  EXPECT_EQ(std::memcmp(c.id.bytes, e.id.bytes, 16), 0);
  // The description carries the ID twice, as bytes and as text; both must come from the same
  // record.
  EXPECT_EQ(c.cid, uidText(e.id.bytes));
  EXPECT_EQ(c.category, e.category);
  EXPECT_EQ(c.name, e.name);
  EXPECT_EQ(c.cardinality, e.cardinality);
  // Checked through vendorOf, not c.vendor, because the fallback to the factory's vendor happens
  // there.
  EXPECT_EQ(vendorOf(f, c), e.vendor);
  EXPECT_EQ(c.version, e.version);
  EXPECT_EQ(c.sdkVersion, e.sdkVersion);
  EXPECT_EQ(c.subCategories, e.subCategories);
  EXPECT_EQ(c.classFlags, e.classFlags);
}

INSTANTIATE_TEST_SUITE_P(, DescribeFactory, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// countClasses still answers 1 while all three class info calls fail, so the list must be empty
// rather than hold a blank entry.
TEST(DescribeFactoryRefusal, AClassNoRecordDescribesIsLeftOut) {
  FakeFactory fake{&fakeVtbl, {3, true, true, true}};
  EXPECT_TRUE(describeFactory(reinterpret_cast<Steinberg_IPluginFactory3*>(&fake)).classes.empty());
}

}  // namespace
