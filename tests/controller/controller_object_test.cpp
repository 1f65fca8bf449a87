// The controller object: creation, its two interfaces and their one count, the
// life cycle, the parameter descriptions, the handler it holds, and the
// methods it does not offer.
#include <climits>
#include <vector>

#include "controller_support.h"
#include "host/component_handler.h"
#include "host/host_context.h"
#include "host/memory_stream.h"
using namespace quorvel;

using namespace vst3host;

namespace {

using ControllerObject = ControllerTest;

// The returned pointer carries a reference of its own, which the caller has to release.
Steinberg_Vst_IMidiMapping* midiMappingOf(Steinberg_Vst_IEditController* controller) {
  return queryAs<Steinberg_Vst_IMidiMapping>(controller, Steinberg_Vst_IMidiMapping_iid);
}

TEST_F(ControllerObject, CreationHandsOutTheObjectForItsThreeIds) {
  // Each ID creates a new object, independent of the fixture's. Its count goes from 1 to 2 with
  // the query and back through 1 to 0 with the two releases, so nothing is left over.
  for (const Steinberg_UidImage* iid :
       {&Steinberg_FUnknown_iid, &Steinberg_IPluginBase_iid, &Steinberg_Vst_IEditController_iid}) {
    auto* created = create<Steinberg_Vst_IEditController>(1, *iid);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(referenceCount(created), 1u);
    // The same address answers for IEditController, whichever ID created it.
    auto* asEditController = queryAs<Steinberg_Vst_IEditController>(created, Steinberg_Vst_IEditController_iid);
    EXPECT_EQ(asEditController, created);
    EXPECT_EQ(created->lpVtbl->release(created), 1u);
    EXPECT_EQ(created->lpVtbl->release(created), 0u);
  }
}

TEST_F(ControllerObject, CreationRefusesOtherIdsLeavingTheOutPointer) {
  const Steinberg_UidImage unknown = Steinberg_inlineUid(1, 2, 3, 4);
  for (const Steinberg_UidImage* iid : {&Steinberg_Vst_IMidiMapping_iid, &Steinberg_Vst_IComponent_iid,
                                        &Steinberg_Vst_IAudioProcessor_iid, &Steinberg_IPluginFactory_iid, &unknown}) {
    // The out pointer starts at a known address, so any write to it shows, even of null. A refused
    // creation leaves it alone, whereas a refused queryInterface sets it to null.
    int sentinel = 0;
    void* obj = &sentinel;
    EXPECT_EQ(module->factory()->lpVtbl->createInstance(module->factory(), classId(1).bytes, iid->bytes, &obj),
              Steinberg_kNoInterface);
    EXPECT_EQ(obj, &sentinel);
  }
}

TEST_F(ControllerObject, BothInterfacesShareOneCount) {
  Steinberg_Vst_IMidiMapping* midi = midiMappingOf(controller);
  ASSERT_NE(midi, nullptr);
  // The second interface has an address of its own, so the two pointers must not be exchanged,
  // although both lead to the same object and count.
  EXPECT_NE(static_cast<void*>(midi), static_cast<void*>(controller));
  EXPECT_EQ(referenceCount(controller), 2u);
  EXPECT_EQ(midi->lpVtbl->addRef(midi), 3u);
  EXPECT_EQ(referenceCount(controller), 3u);

  // Entered through the second interface, every ID leads to the right one.
  for (const Steinberg_UidImage* iid :
       {&Steinberg_FUnknown_iid, &Steinberg_IPluginBase_iid, &Steinberg_Vst_IEditController_iid}) {
    // Asking for FUnknown from either side has to give the same address, because that is how a
    // host tells whether two interfaces belong to one object.
    EXPECT_EQ(static_cast<void*>(queryAs<Steinberg_FUnknown>(midi, *iid)), static_cast<void*>(controller));
  }
  EXPECT_EQ(queryAs<Steinberg_Vst_IMidiMapping>(midi, Steinberg_Vst_IMidiMapping_iid), midi);
  EXPECT_EQ(queryAs<Steinberg_Vst_IMidiMapping>(controller, Steinberg_Vst_IMidiMapping_iid), midi);
  // The count was 3 before the loop. Three queries in it and two after it each took a reference: 3
  // + 3 + 2 = 8.
  EXPECT_EQ(referenceCount(midi), 8u);

  // Seven releases bring the count from 8 to 1. The last reference is the fixture's, which
  // TearDown gives back expecting 0.
  for (Steinberg_uint32 expected = 7; expected >= 1; --expected) EXPECT_EQ(midi->lpVtbl->release(midi), expected);
}

TEST_F(ControllerObject, OtherIdsAreRefusedThroughEitherInterface) {
  Steinberg_Vst_IMidiMapping* midi = midiMappingOf(controller);
  ASSERT_NE(midi, nullptr);
  for (const Steinberg_UidImage* iid :
       {&Steinberg_Vst_IComponent_iid, &Steinberg_IBStream_iid, &Steinberg_Vst_IComponentHandler_iid}) {
    // The pointer starts out non-null, and is set so again before the second query, so that null
    // afterwards proves a write.
    void* obj = controller;
    EXPECT_EQ(c()->queryInterface(controller, iid->bytes, &obj), Steinberg_kNoInterface);
    EXPECT_EQ(obj, nullptr);
    obj = controller;
    EXPECT_EQ(midi->lpVtbl->queryInterface(midi, iid->bytes, &obj), Steinberg_kNoInterface);
    EXPECT_EQ(obj, nullptr);
  }
  // The two references are the fixture's and midi's; the six refused queries added none.
  EXPECT_EQ(referenceCount(controller), 2u);
  midi->lpVtbl->release(midi);
}

// Nothing has called initialize on the fixture's new object, so these values come from its
// creation.
TEST_F(ControllerObject, ValuesAreDefaultsBeforeTheFirstInitialize) { expectPlainValues(1000, 1, 0); }

TEST_F(ControllerObject, InitializeOnceUntilTerminated) {
  HostContext context;
  ASSERT_EQ(c()->initialize(controller, &context), Steinberg_kResultOk);
  expectPlainValues(1000, 1, 0);
  // Normalized 0 is 20 Hz. This moves the cutoff away from its default, so that a reset to 1000
  // can be told from values left alone.
  ASSERT_EQ(c()->setParamNormalized(controller, cutoffId, 0), Steinberg_kResultOk);

  // A second initialize is refused and resets nothing, and terminate keeps the values too. Only
  // the next successful initialize brings back the defaults.
  EXPECT_EQ(c()->initialize(controller, &context), Steinberg_kResultFalse);
  expectPlainValues(20, 1, 0);
  EXPECT_EQ(c()->terminate(controller), Steinberg_kResultOk);
  expectPlainValues(20, 1, 0);

  EXPECT_EQ(c()->initialize(controller, &context), Steinberg_kResultOk);
  expectPlainValues(1000, 1, 0);
  EXPECT_EQ(c()->terminate(controller), Steinberg_kResultOk);
}

TEST_F(ControllerObject, InitializeWithoutContextLeavesItUninitialized) {
  ASSERT_EQ(c()->setParamNormalized(controller, inputCoefficientId, 0), Steinberg_kResultOk);
  // The null context is accepted and the defaults return: the input coefficient just set to
  // normalized 0, plain -1, is 1 again. But the object does not count as initialized, or the call
  // with a context below would give kResultFalse.
  EXPECT_EQ(c()->initialize(controller, nullptr), Steinberg_kResultOk);
  expectPlainValues(1000, 1, 0);
  HostContext context;
  EXPECT_EQ(c()->initialize(controller, &context), Steinberg_kResultOk);
  EXPECT_EQ(c()->terminate(controller), Steinberg_kResultOk);
}

struct ExpectedInfo {
  Steinberg_Vst_ParamID id;
  std::u16string title, shortTitle, units;
  double defaultNormalizedValue;
};

// The text is padded with zeros to the full 128 units, so the comparison also covers the part of
// the field behind the terminator.
std::vector<Steinberg_char16> string128(const std::u16string& text) {
  std::vector<Steinberg_char16> field(128, 0);
  std::copy(text.begin(), text.end(), field.begin());
  return field;
}
std::vector<Steinberg_char16> string128(const Steinberg_String128& field) {
  return std::vector<Steinberg_char16>(field, field + 128);
}

TEST_F(ControllerObject, DescribesItsThreeParameters) {
  // The normalized defaults follow from the plain ones. Cutoff is logarithmic from 20 to 20000 Hz,
  // so 1000 Hz gives log(50) / log(1000) = 0.5663; a coefficient c gives (c + 1) / 2, hence 1.0
  // for 1 and 0.5 for 0.
  const ExpectedInfo expected[] = {
      {cutoffId, u"Cutoff", u"Cutoff", u"Hz", 0.5663233347786729},
      {inputCoefficientId, u"Input coefficient", u"In coeff", u"", 1.0},
      {lowpassCoefficientId, u"Lowpass coefficient", u"LP coeff", u"", 0.5},
  };
  ASSERT_EQ(c()->getParameterCount(controller), 3);
  for (int index = 0; index < parameterCount; ++index) {
    SCOPED_TRACE(index);
    Steinberg_Vst_ParameterInfo info;
    // The record is filled with a pattern first, so a field that getParameterInfo does not set
    // cannot pass as zero.
    std::memset(&info, 0xA5, sizeof(info));
    ASSERT_EQ(c()->getParameterInfo(controller, index, &info), Steinberg_kResultOk);
    EXPECT_EQ(info.id, expected[index].id);
    EXPECT_EQ(string128(info.title), string128(expected[index].title));
    EXPECT_EQ(string128(info.shortTitle), string128(expected[index].shortTitle));
    EXPECT_EQ(string128(info.units), string128(expected[index].units));
    EXPECT_EQ(info.stepCount, 0);
    EXPECT_EQ(info.defaultNormalizedValue, expected[index].defaultNormalizedValue);
    EXPECT_EQ(info.unitId, 0);
    EXPECT_EQ(info.flags, 1);
  }
}

TEST_F(ControllerObject, IndexOutsideTheParametersLeavesTheRecord) {
  // The valid indices are 0 to 2. Both direct neighbours are tried, and the extremes of the type,
  // where index arithmetic could overflow.
  for (Steinberg_int32 index : {-1, 3, 4, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(index);
    Steinberg_Vst_ParameterInfo info, untouched;
    std::memset(&info, 0xA5, sizeof(info));
    std::memset(&untouched, 0xA5, sizeof(untouched));
    EXPECT_EQ(c()->getParameterInfo(controller, index, &info), Steinberg_kResultFalse);
    // Comparing raw bytes is sound here because both records were filled whole, padding included.
    EXPECT_EQ(std::memcmp(&info, &untouched, sizeof(info)), 0);
  }
}

TEST_F(ControllerObject, HasNoStateOfItsOwnAndNoEditor) {
  MemoryStream stream({1, 2, 3, 4});
  EXPECT_EQ(c()->setState(controller, stream.stream()), Steinberg_kNotImplemented);
  EXPECT_EQ(c()->getState(controller, stream.stream()), Steinberg_kNotImplemented);
  // The sum is 0 only if no stream method was called at all, so the refusal comes before any
  // access to the stream.
  EXPECT_EQ(stream.readCalls + stream.writeCalls + stream.seekCalls + stream.tellCalls, 0);
  EXPECT_EQ(c()->createView(controller, "editor"), nullptr);
  EXPECT_EQ(c()->createView(controller, nullptr), nullptr);
}

TEST_F(ControllerObject, MapsNoMidiController) {
  Steinberg_Vst_IMidiMapping* midi = midiMappingOf(controller);
  ASSERT_NE(midi, nullptr);
  struct Input {
    Steinberg_int32 bus;
    Steinberg_int16 channel;
    Steinberg_Vst_CtrlNumber number;
  };
  // The inputs mix ordinary channels and controllers with numbers above 127, negative values and
  // the limits of each type; all get the same answer.
  for (const Input& in : {Input{0, 0, 0}, Input{0, 0, 1}, Input{0, 15, 127}, Input{1, 3, 7}, Input{-1, -1, -1},
                          Input{0, 0, 128}, Input{0, 0, 129}, Input{INT_MAX, SHRT_MAX, SHRT_MIN}}) {
    // The marker must survive, as a refused assignment may not write an ID.
    Steinberg_Vst_ParamID id = 0xA5A5A5A5;
    EXPECT_EQ(midi->lpVtbl->getMidiControllerAssignment(midi, in.bus, in.channel, in.number, &id),
              Steinberg_kInvalidArgument);
    EXPECT_EQ(id, 0xA5A5A5A5u);
  }
  midi->lpVtbl->release(midi);
}

TEST_F(ControllerObject, HoldsOneCountedReferenceOnItsHandler) {
  // Each handler starts with a count of 1 held by the test, so 2 means that the controller holds
  // one reference and 1 that it holds none.
  CountingComponentHandler first, second;
  EXPECT_EQ(c()->setComponentHandler(controller, first.handler()), Steinberg_kResultOk);
  EXPECT_EQ(first.refCount, 2u);
  EXPECT_EQ(c()->setComponentHandler(controller, first.handler()), Steinberg_kResultOk);
  // Setting the same handler again must not add a second reference, which nobody would give back.
  EXPECT_EQ(first.refCount, 2u);
  EXPECT_EQ(c()->setComponentHandler(controller, second.handler()), Steinberg_kResultOk);
  EXPECT_EQ(first.refCount, 1u);
  EXPECT_EQ(second.refCount, 2u);
  EXPECT_EQ(c()->setComponentHandler(controller, nullptr), Steinberg_kResultOk);
  EXPECT_EQ(second.refCount, 1u);
  // Clearing an already empty handler changes nothing; another release here would take the test's
  // own reference.
  EXPECT_EQ(c()->setComponentHandler(controller, nullptr), Steinberg_kResultOk);
  EXPECT_EQ(second.refCount, 1u);
}

TEST_F(ControllerObject, LastReleaseDropsTheHandlerAndNeverCallsIt) {
  CountingComponentHandler handler;
  ASSERT_EQ(c()->setComponentHandler(controller, handler.handler()), Steinberg_kResultOk);
  HostContext context;
  // These calls pass through the life cycle and both ways in which a host changes values, so that
  // a call to the handler from any of them would be counted.
  c()->initialize(controller, &context);
  c()->setParamNormalized(controller, cutoffId, 0.25);
  MemoryStream state({0, 0, 0x7A, 0x44, 0, 0, 0x80, 0x3F, 0, 0, 0, 0});
  c()->setComponentState(controller, state.stream());
  c()->terminate(controller);
  EXPECT_EQ(handler.refCount, 2u) << "terminate keeps the handler";

  EXPECT_EQ(c()->release(controller), 0u);
  // The object is gone after the last release. The null pointer keeps TearDown from releasing it
  // again.
  controller = nullptr;
  EXPECT_EQ(handler.refCount, 1u);
  // The host made these changes itself, so they are not reported back to it as edits.
  EXPECT_EQ(handler.editCalls, 0);
}

}  // namespace
