// The factory as a host sees it through the loaded bundle: its interfaces,
// the vendor record and the three forms of class information, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "abi/result.h"
#include "host/host_context.h"
#include "host/loaded_module.h"
#include "tested_paths.h"

using namespace vst3host;

namespace {

// What the host's buffers hold before each call, so that the bytes a method
// leaves alone can be told from the bytes it writes.
constexpr unsigned char fill = 0xA5;

// A record whose every byte is the fill value, ready to be handed to the factory.
template <typename Record>
Record filled() {
  Record record;
  std::memset(&record, fill, sizeof(record));
  return record;
}

// The raw bytes of a record, including those the module left alone, for comparison with an Image.
template <typename Record>
std::vector<unsigned char> bytesOf(const Record& record) {
  const auto* p = reinterpret_cast<const unsigned char*>(&record);
  return std::vector<unsigned char>(p, p + sizeof(record));
}

// Expected images: start from the fill and write what the module must write.
struct Image {
  explicit Image(std::size_t size) : bytes(size, fill) {}
  // Writes the characters and their terminator only. The rest of the field keeps the fill, so a
  // module that cleared the whole field would fail the comparison.
  void text(std::size_t at, const std::string& s) { std::memcpy(&bytes[at], s.c_str(), s.size() + 1); }
  // Unlike text, this covers the whole field: the units of s, then zeros up to width. A ten-unit
  // string in a field of 64 is followed by 54 zero units. The string must not be longer than
  // width.
  void units(std::size_t at, const std::u16string& s, std::size_t width) {
    std::vector<char16_t> field(width, 0);
    std::copy(s.begin(), s.end(), field.begin());
    std::memcpy(&bytes[at], field.data(), width * 2);
  }
  void unit0(std::size_t at) { bytes[at] = bytes[at + 1] = 0; }
  void u32(std::size_t at, std::uint32_t v) { std::memcpy(&bytes[at], &v, 4); }
  // The class ID stands at offset 0 and has no terminator, so exactly 16 bytes are copied.
  void id(const std::string& sixteen) { std::memcpy(bytes.data(), sixteen.data(), 16); }
  std::vector<unsigned char> bytes;
};

// Loads the bundle once for the whole suite. The tests share one factory, so whatever a test did
// to it would be seen by the next.
class Factory : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { module = new LoadedModule(testedBundle()); }
  static void TearDownTestSuite() { delete module; }

  Steinberg_IPluginFactory3* factory() { return module->factory(); }

  // The class IDs as the module reports them, taken from PClassInfo.
  std::string classId(int index) { return std::string(module->classId(index).bytes, 16); }

  static LoadedModule* module;
};
LoadedModule* Factory::module = nullptr;

const std::string processorName = "Zelkor 1st-order multimode filter example";
const std::string controllerName = "Zelkor 1st-order multimode filter example Controller";

TEST_F(Factory, AnswersForItsFourInterfacesOnly) {
  for (const Steinberg_UidImage* iid : {&Steinberg_FUnknown_iid, &Steinberg_IPluginFactory_iid,
                                        &Steinberg_IPluginFactory2_iid, &Steinberg_IPluginFactory3_iid}) {
    void* obj = nullptr;
    EXPECT_EQ(factory()->lpVtbl->queryInterface(factory(), iid->bytes, &obj), Steinberg_kResultOk);
    // The four interfaces are one object, so each query must give back the same pointer.
    EXPECT_EQ(obj, factory());
  }
  for (const Steinberg_UidImage* iid : {&Steinberg_IPluginBase_iid, &Steinberg_Vst_IComponent_iid}) {
    // Starts as a non-null pointer, so that the check below proves the factory cleared it on
    // refusal.
    void* obj = factory();
    EXPECT_EQ(factory()->lpVtbl->queryInterface(factory(), iid->bytes, &obj), Steinberg_kNoInterface);
    EXPECT_EQ(obj, nullptr);
  }
}

// The count stays at 1 whatever is called, so a host cannot destroy the factory by releasing it.
TEST_F(Factory, ReferenceCountingChangesNothing) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(factory()->lpVtbl->addRef(factory()), 1u);
    EXPECT_EQ(factory()->lpVtbl->release(factory()), 1u);
  }
  // One release more than there were addRefs. The call on the next line then shows that the
  // factory still works.
  EXPECT_EQ(factory()->lpVtbl->release(factory()), 1u);
  EXPECT_EQ(factory()->lpVtbl->countClasses(factory()), 2);
}

TEST_F(Factory, FactoryInfoNamesTheVendor) {
  auto info = filled<Steinberg_PFactoryInfo>();
  ASSERT_EQ(factory()->lpVtbl->getFactoryInfo(factory(), &info), Steinberg_kResultOk);
  EXPECT_STREQ(info.vendor, "Halvane");
  // The seven letters and the terminator take bytes 0 to 7, so byte 8 is the first that must keep
  // the fill.
  EXPECT_EQ(static_cast<unsigned char>(info.vendor[8]), fill) << "the rest of the field stays";
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(std::string(info.url).rfind("https://", 0), 0u);
  EXPECT_NE(std::string(info.email).find('@'), std::string::npos);
  EXPECT_EQ(info.flags, 16);
}

TEST_F(Factory, ClassInfoRecordsByteForByte) {
  const std::string ids[2] = {classId(0), classId(1)};
  // Hosts store the class IDs in projects: they never change.
  EXPECT_EQ(ids[0], std::string(Steinberg_inlineUid(0x5A1C0E7B, 0x3F9D4B26, 0x8E41C7A3, 0x0D6B92F5).bytes, 16));
  EXPECT_EQ(ids[1], std::string(Steinberg_inlineUid(0xC83B6D14, 0x72E54A0F, 0xB19F3E68, 0x4A27D0C1).bytes, 16));
  const std::string categories[2] = {"Audio Module Class", "Component Controller Class"};
  const std::string names[2] = {processorName, controllerName};
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE(index);
    // The offsets follow from the field sizes: 16 bytes of ID, 4 of cardinality at 16, 32 of
    // category at 20, and the name from 52.
    Image expected(sizeof(Steinberg_PClassInfo));
    expected.id(ids[index]);
    expected.u32(16, 0x7FFFFFFF);
    expected.text(20, categories[index]);
    expected.text(52, names[index]);
    auto info = filled<Steinberg_PClassInfo>();
    ASSERT_EQ(factory()->lpVtbl->getClassInfo(factory(), index, &info), Steinberg_kResultOk);
    EXPECT_EQ(bytesOf(info), expected.bytes);
  }
}

TEST_F(Factory, ClassInfo2RecordsByteForByte) {
  const std::string categories[2] = {"Audio Module Class", "Component Controller Class"};
  const std::string names[2] = {processorName, controllerName};
  const std::uint32_t flags[2] = {1, 0};
  const std::string subCategories[2] = {"Fx|Filter", ""};
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE(index);
    Image expected(sizeof(Steinberg_PClassInfo2));
    expected.id(classId(index));
    expected.u32(16, 0x7FFFFFFF);
    expected.text(20, categories[index]);
    expected.text(52, names[index]);
    // The first 116 bytes are laid out as in PClassInfo. The flags follow the 64-byte name, 52 +
    // 64 = 116, and the subcategories take 128 bytes from 120.
    expected.u32(116, flags[index]);
    expected.text(120, subCategories[index]);
    // Bytes 249 to 311 must keep the fill, up to the version at 312.
    expected.bytes[248] = 0;  // vendor: only its first byte
    expected.text(312, QUORVEL_VERSION);
    expected.text(376, "VST VST 3.7.12 | Vornik");
    auto info = filled<Steinberg_PClassInfo2>();
    ASSERT_EQ(factory()->lpVtbl->getClassInfo2(factory(), index, &info), Steinberg_kResultOk);
    EXPECT_EQ(bytesOf(info), expected.bytes);
  }
}

TEST_F(Factory, ClassInfoUnicodeRecordsByteForByte) {
  const std::string categories[2] = {"Audio Module Class", "Component Controller Class"};
  const std::u16string names[2] = {u"Zelkor 1st-order multimode filter example",
                                   u"Zelkor 1st-order multimode filter example Controller"};
  const std::uint32_t flags[2] = {1, 0};
  const std::string subCategories[2] = {"Fx|Filter", ""};
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE(index);
    Image expected(sizeof(Steinberg_PClassInfoW));
    expected.id(classId(index));
    expected.u32(16, 0x7FFFFFFF);
    expected.text(20, categories[index]);
    // Only this name and the later strings are 16-bit. The category before it and the
    // subcategories at 184 stay 8-bit, so they are written with text.
    expected.units(52, names[index], 64);
    // The name takes 64 units of two bytes, which puts the flags at 52 + 128 = 180 instead of 116.
    expected.u32(180, flags[index]);
    expected.text(184, subCategories[index]);
    expected.unit0(312);  // vendor: only its first unit
    // Joining the macro to an empty u"" literal makes the version a UTF-16 string, which works
    // only while the macro expands to a string literal.
    expected.units(440, u"" QUORVEL_VERSION, 64);
    expected.units(568, u"VST 3.7.12", 64);
    auto info = filled<Steinberg_PClassInfoW>();
    ASSERT_EQ(factory()->lpVtbl->getClassInfoUnicode(factory(), index, &info), Steinberg_kResultOk);
    EXPECT_EQ(bytesOf(info), expected.bytes);
  }
}

TEST_F(Factory, IndexOutsideTheClassesLeavesTheRecordUntouched) {
  // One below the range, the first index past the two classes, and one far outside.
  for (Steinberg_int32 index : {-1, 2, 1000}) {
    SCOPED_TRACE(index);
    auto info = filled<Steinberg_PClassInfo>();
    auto info2 = filled<Steinberg_PClassInfo2>();
    auto infoW = filled<Steinberg_PClassInfoW>();
    EXPECT_EQ(factory()->lpVtbl->getClassInfo(factory(), index, &info), Steinberg_kInvalidArgument);
    EXPECT_EQ(factory()->lpVtbl->getClassInfo2(factory(), index, &info2), Steinberg_kInvalidArgument);
    EXPECT_EQ(factory()->lpVtbl->getClassInfoUnicode(factory(), index, &infoW), Steinberg_kInvalidArgument);
    // A refused call must not write even part of the record, so it is compared with a freshly
    // filled one.
    EXPECT_EQ(bytesOf(info), bytesOf(filled<Steinberg_PClassInfo>()));
    EXPECT_EQ(bytesOf(info2), bytesOf(filled<Steinberg_PClassInfo2>()));
    EXPECT_EQ(bytesOf(infoW), bytesOf(filled<Steinberg_PClassInfoW>()));
  }
}

TEST_F(Factory, UnknownClassIdCreatesNothing) {
  const Steinberg_UidImage unknown = Steinberg_inlineUid(1, 2, 3, 4);
  void* obj = factory();
  // The interface asked for is FUnknown, so the refusal comes from the class ID and not from an
  // unsupported interface.
  EXPECT_EQ(factory()->lpVtbl->createInstance(factory(), unknown.bytes, Steinberg_FUnknown_iid.bytes, &obj),
            Steinberg_kNoInterface);
  EXPECT_EQ(obj, nullptr);
}

TEST_F(Factory, HostContextIsNotTaken) {
  // Lives only as long as this test, while the factory outlives it. That works because the factory
  // refuses the context.
  HostContext context;
  EXPECT_EQ(factory()->lpVtbl->setHostContext(factory(), &context), Steinberg_kNotImplemented);
}

}  // namespace
