// The controller's copy of the parameter values: set from the processor's
// state, set and read in normalized form, and mapped without being limited.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "controller_support.h"
#include "host/instance.h"
#include "host/memory_stream.h"
using namespace quorvel;

using namespace vst3host;

namespace {

// Each test starts from the defaults (plain 1000, 1, 0) and calls the controller through its
// function table. Values go in as a state stream or one at a time in normalized form. They are
// then read back either as plain values or in normalized form, so both the limiting and the
// mapping between the two scales are covered.
class ControllerValues : public ControllerTest {
 protected:
  // Values unlike the defaults and unlike anything a test stream holds, so
  // that a refused call can be seen to change nothing.
  void setMarkers() {
    // In plain terms these are about 112 Hz, -0.75 and 0.75. A fatal assertion in a helper leaves
    // only the helper, so a test goes on even if a marker could not be set.
    ASSERT_EQ(c()->setParamNormalized(controller, cutoffId, 0.25), Steinberg_kResultOk);
    ASSERT_EQ(c()->setParamNormalized(controller, inputCoefficientId, 0.125), Steinberg_kResultOk);
    ASSERT_EQ(c()->setParamNormalized(controller, lowpassCoefficientId, 0.875), Steinberg_kResultOk);
  }
};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Little-endian float32 values, then any extra bytes.
std::vector<std::uint8_t> blob(std::vector<float> values, std::vector<std::uint8_t> extra = {}) {
  // Three values give 12 bytes. memcpy keeps the machine's own byte order, so the little-endian
  // layout holds where the tests run on a little-endian CPU.
  std::vector<std::uint8_t> bytes(values.size() * 4);
  std::memcpy(bytes.data(), values.data(), bytes.size());
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  return bytes;
}

TEST_F(ControllerValues, ComponentStateIsTheFirstTwelveBytes) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // The blobs are 12, 16 and 13 bytes long. The last shows that the length need not be a multiple
  // of four, and the fourth float of the second must not reach any parameter.
  const Case cases[] = {
      {"exactly the state's size", blob({5000, 0.5f, -0.25f})},
      {"four bytes more, ignored", blob({5000, 0.5f, -0.25f, 1e9f})},
      {"one byte more", blob({5000, 0.5f, -0.25f}, {0x7F})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Set again for each case: all cases expect the same result, so values left by the one before
    // would hide a call that answers ok but stores nothing.
    setMarkers();
    MemoryStream stream(k.bytes);
    EXPECT_EQ(c()->setComponentState(controller, stream.stream()), Steinberg_kResultOk);
    expectPlainValues(5000, 0.5, -0.25);
  }
}

TEST_F(ControllerValues, ComponentStateIsReadFromTheStreamStart) {
  MemoryStream stream(blob({5000, 0.5f, -0.25f}));
  // The stream now stands past the values. A controller that read from the current position would
  // miss them, so it has to seek to the start itself.
  stream.position = stateBlobSize;
  EXPECT_EQ(c()->setComponentState(controller, stream.stream()), Steinberg_kResultOk);
  expectPlainValues(5000, 0.5, -0.25);
}

TEST_F(ControllerValues, RefusedComponentStateChangesNothing) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool failSeek = false, failTell = false;
    std::int32_t readLimit = -1;
  };
  const float fnan = std::numeric_limits<float>::quiet_NaN();
  // The trailing entries fill failSeek, failTell and readLimit in that order. A NaN in the last
  // place follows two valid values, so a controller that stored each value as it read it would
  // already have changed the cutoff and the input coefficient. All three have to be checked before
  // the first is stored.
  const Case cases[] = {
      {"empty", {}},
      {"8 bytes", blob({5000, 0.5f})},
      {"11 bytes", std::vector<std::uint8_t>(11, 0)},
      {"NaN cutoff", blob({fnan, 0.5f, -0.25f})},
      {"NaN input coefficient", blob({5000, fnan, -0.25f})},
      {"NaN lowpass coefficient", blob({5000, 0.5f, -fnan})},
      {"NaN after valid bytes, 16 long", blob({5000, 0.5f, fnan, 1})},
      {"seek fails", blob({5000, 0.5f, -0.25f}), true},
      {"tell fails", blob({5000, 0.5f, -0.25f}), false, true},
      {"short read", blob({5000, 0.5f, -0.25f}), false, false, 4},
  };
  // Set once, before the loop, so a change made by one case also shows in the cases after it.
  setMarkers();
  // Read back instead of written as 0.25, 0.125 and 0.875, because the cutoff's trip through its
  // logarithmic mapping may round. The comparisons below can then be exact.
  const double marked[parameterCount] = {normalized(cutoffId), normalized(inputCoefficientId),
                                         normalized(lowpassCoefficientId)};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MemoryStream stream(k.bytes);
    stream.failSeek = k.failSeek;
    stream.failTell = k.failTell;
    stream.readLimit = k.readLimit;
    EXPECT_EQ(c()->setComponentState(controller, stream.stream()), Steinberg_kResultFalse);
    for (int i = 0; i < parameterCount; ++i) EXPECT_EQ(normalized(parameterIds[i]), marked[i]);
  }
  EXPECT_EQ(c()->setComponentState(controller, nullptr), Steinberg_kResultFalse);
  for (int i = 0; i < parameterCount; ++i) EXPECT_EQ(normalized(parameterIds[i]), marked[i]);
}

TEST_F(ControllerValues, ComponentStateIsLimitedToEachRange) {
  struct Case {
    float in[parameterCount];
    double stored[parameterCount];
  };
  const float finf = std::numeric_limits<float>::infinity();
  // Infinities are limited like any other number too large or too small; only NaN is refused.
  // Values on a limit pass unchanged. The 0.999f entries keep their suffix because the stored
  // double is the widened float, which differs from the double 0.999.
  const Case cases[] = {
      {{5, 2, -3}, {20, 1, -1}},
      {{1e9f, -1e9f, 1e9f}, {20000, -1, 1}},
      {{finf, -finf, finf}, {20000, -1, 1}},
      {{-finf, finf, -finf}, {20, 1, -1}},
      {{20, -1, 1}, {20, -1, 1}},
      {{20000, 1, -1}, {20000, 1, -1}},
      {{-0.0f, 0.999f, -0.999f}, {20, 0.999f, -0.999f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.in[0] << " " << k.in[1] << " " << k.in[2]);
    MemoryStream stream(blob({k.in[0], k.in[1], k.in[2]}));
    ASSERT_EQ(c()->setComponentState(controller, stream.stream()), Steinberg_kResultOk);
    expectPlainValues(k.stored[0], k.stored[1], k.stored[2]);
  }
}

TEST_F(ControllerValues, SetNormalizedLimitsThePlainValue) {
  struct Case {
    Steinberg_Vst_ParamID id;
    double value;
    double plain;           // as stored
    double normalizedBack;  // as getParamNormalized answers
  };
  // For a coefficient, normalized 0.25 is plain 2 * 0.25 - 1 = -0.5, which reads back as (-0.5 +
  // 1) / 2 = 0.25. For the cutoff, 1.5 would map to about 632456 Hz, so 20000 is stored and 1 is
  // read back.
  const Case cases[] = {
      {cutoffId, 1.5, 20000, 1},
      {cutoffId, -0.5, 20, 0},
      {cutoffId, inf, 20000, 1},
      {cutoffId, -inf, 20, 0},
      {cutoffId, 0, 20, 0},
      {inputCoefficientId, 2, 1, 1},
      {inputCoefficientId, -1, -1, 0},
      {inputCoefficientId, 0.25, -0.5, 0.25},
      {lowpassCoefficientId, inf, 1, 1},
      {lowpassCoefficientId, -inf, -1, 0},
      {lowpassCoefficientId, 0.75, 0.5, 0.75},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.id << " " << k.value);
    ASSERT_EQ(c()->setParamNormalized(controller, k.id, k.value), Steinberg_kResultOk);
    // Exact, because the answer has to be the stored plain value put through the controller's own
    // mapping. The next check allows a few units in the last place for the rounding of the
    // logarithm.
    EXPECT_EQ(normalized(k.id), toNormalized(k.id, k.plain));
    EXPECT_DOUBLE_EQ(normalized(k.id), k.normalizedBack);
  }
}

TEST_F(ControllerValues, SetNormalizedRefusesNanAndUnknownIds) {
  setMarkers();
  const double marked[parameterCount] = {normalized(cutoffId), normalized(inputCoefficientId),
                                         normalized(lowpassCoefficientId)};
  // NaN compares false with both ends of a range, so limiting cannot be relied on to catch it; it
  // needs a check of its own, whatever its sign.
  for (Steinberg_Vst_ParamID id : parameterIds) {
    EXPECT_EQ(c()->setParamNormalized(controller, id, nan), Steinberg_kResultFalse);
    EXPECT_EQ(c()->setParamNormalized(controller, id, -nan), Steinberg_kResultFalse);
  }
  for (Steinberg_Vst_ParamID id : unknownIds)
    EXPECT_EQ(c()->setParamNormalized(controller, id, 0.5), Steinberg_kResultFalse);
  // NaN is unequal even to itself, so this also fails if a NaN was stored.
  for (int i = 0; i < parameterCount; ++i) EXPECT_EQ(normalized(parameterIds[i]), marked[i]);
}

TEST_F(ControllerValues, MappingsAreNotLimited) {
  const auto toPlain = [&](Steinberg_Vst_ParamID id, double value) {
    return c()->normalizedParamToPlain(controller, id, value);
  };
  // The cutoff maps as 20 * 1000^v: 0.5 gives 20 * sqrt(1000), 2 gives 20 * 1000000 and -1 gives
  // 20 / 1000. The tolerances grow with the size of the result.
  EXPECT_EQ(toPlain(cutoffId, 0), 20);
  EXPECT_NEAR(toPlain(cutoffId, 0.5), 632.4555320336758, 1e-12);
  EXPECT_NEAR(toPlain(cutoffId, 1), 20000, 1e-9);
  EXPECT_NEAR(toPlain(cutoffId, 2), 2e7, 1e-6);
  EXPECT_NEAR(toPlain(cutoffId, -1), 0.02, 1e-15);
  // The coefficients map as 2v - 1 and back as (p + 1) / 2, which is exact for these inputs, so no
  // tolerance is needed.
  for (Steinberg_Vst_ParamID id : {inputCoefficientId, lowpassCoefficientId}) {
    EXPECT_EQ(toPlain(id, 0), -1);
    EXPECT_EQ(toPlain(id, 0.5), 0);
    EXPECT_EQ(toPlain(id, 1), 1);
    EXPECT_EQ(toPlain(id, 3), 5);
    EXPECT_EQ(toPlain(id, -1), -3);
    EXPECT_EQ(toNormalized(id, 3), 2);
    EXPECT_EQ(toNormalized(id, -3), -1);
    EXPECT_EQ(toNormalized(id, 0), 0.5);
  }
  // The inverse is ln(p / 20) / ln(1000), here ln(50) / ln(1000). Nothing guards the logarithm, so
  // a plain 0 gives minus infinity and a negative one NaN.
  EXPECT_DOUBLE_EQ(toNormalized(cutoffId, 1000), 0.5663233347786729);
  EXPECT_EQ(toNormalized(cutoffId, 20), 0);
  EXPECT_DOUBLE_EQ(toNormalized(cutoffId, 20000), 1);
  EXPECT_DOUBLE_EQ(toNormalized(cutoffId, 20e6), 2);
  EXPECT_EQ(toNormalized(cutoffId, 0), -inf);
  EXPECT_TRUE(std::isnan(toNormalized(cutoffId, -1)));
  // Pure functions: the stored values stay.
  expectPlainValues(1000, 1, 0);
}

TEST_F(ControllerValues, UnknownIdsReadAsZero) {
  // None of the markers is 0, so an answer taken from a known parameter's value would show.
  setMarkers();
  for (Steinberg_Vst_ParamID id : unknownIds) {
    SCOPED_TRACE(id);
    EXPECT_EQ(normalized(id), 0);
    EXPECT_EQ(c()->normalizedParamToPlain(controller, id, 0.5), 0);
    EXPECT_EQ(c()->plainParamToNormalized(controller, id, 1000), 0);
  }
}

// A host loading a project: the processor's saved state goes to both sides.
TEST_F(ControllerValues, TakesTheStateTheProcessorSaves) {
  Instance instance(*module, classId(0));
  ASSERT_TRUE(instance.created()) << "the factory creates no processor";
  ASSERT_EQ(instance.initialize(), Steinberg_kResultOk);
  // A new controller already holds the defaults. Without the markers, the first check below would
  // pass even if the state were never taken.
  setMarkers();

  // Fresh: the defaults. The stream goes on as the processor left it.
  Steinberg_Vst_IComponent* processor = instance.processor;
  MemoryStream saved;
  ASSERT_EQ(processor->lpVtbl->getState(processor, saved.stream()), Steinberg_kResultOk);
  EXPECT_EQ(c()->setComponentState(controller, saved.stream()), Steinberg_kResultOk);
  expectPlainValues(1000, 1, 0);

  // Restored out of range, then saved again: both sides agree on the limits.
  ASSERT_EQ(instance.restore(blob({30000, 0.5f, -2})), Steinberg_kResultOk);
  MemoryStream resaved;
  ASSERT_EQ(processor->lpVtbl->getState(processor, resaved.stream()), Steinberg_kResultOk);
  EXPECT_EQ(c()->setComponentState(controller, resaved.stream()), Steinberg_kResultOk);
  expectPlainValues(20000, 0.5, -1);

  EXPECT_EQ(instance.terminate(), Steinberg_kResultOk);
  EXPECT_TRUE(instance.close()) << "the processor's last release ends at 0";
}

}  // namespace
