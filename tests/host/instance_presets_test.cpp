// Presets through the built bundle, loaded and saved as hosts do.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "abi/result.h"
#include "contract/quorvel_contract.h"
#include "host/instance_presets.h"
#include "tested_paths.h"

using namespace vst3host;
using namespace quorvel;

namespace {

// A function-local static: the bundle is loaded on first use, shared by the tests in this program,
// and outlives each fixture's instance.
LoadedModule& module() {
  static LoadedModule m(testedBundle());
  return m;
}

// The processor's state as raw bytes: the three values in the order cutoff, input, lowpass, copied
// as they lie in memory. The order must match the contract's StateValues.
std::vector<std::uint8_t> blobOf(float cutoff, float input, float lowpass) {
  const StateValues values = {cutoff, input, lowpass};
  std::vector<std::uint8_t> bytes(stateBlobSize);
  std::memcpy(bytes.data(), values.data(), stateBlobSize);
  return bytes;
}

// Gives each test a fresh instance, initialized and connected to its controller but not started.
class InstancePresets : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running on a half-prepared instance.
  void SetUp() override {
    ASSERT_TRUE(instance.created());
    ASSERT_EQ(instance.initialize(), Steinberg_kResultOk);
    ASSERT_EQ(instance.connectController(), Steinberg_kResultOk);
  }
  // Uses EXPECT because gtest's ASSERT macros return without a value and so need a void function.
  std::vector<std::uint8_t> state() const {
    std::vector<std::uint8_t> blob;
    EXPECT_EQ(instance.save(blob), Steinberg_kResultOk);
    return blob;
  }

  // Must stay declared before instance: members are initialized in declaration order, and instance
  // is built from this ID.
  const Steinberg_UidImage processorClass = module().classId(0);
  Instance instance{module(), processorClass};
};

TEST_F(InstancePresets, SavesTheProcessorsStateAndNoControllerChunk) {
  ASSERT_EQ(instance.restore(blobOf(632, 0, 1)), Steinberg_kResultOk);
  std::string why;
  const std::vector<std::uint8_t> file = savePreset(instance, processorClass, {"Dark", "Filter", "Fx|Filter"}, why);
  // savePreset reports failure through why; an empty text means the file was written.
  ASSERT_TRUE(why.empty()) << why;
  const PresetReading reading = readPreset(file);
  ASSERT_TRUE(reading.preset) << reading.error;
  EXPECT_EQ(reading.preset->processor, blobOf(632, 0, 1));
  EXPECT_FALSE(reading.preset->controller) << "the controller keeps no state of its own";
}

TEST_F(InstancePresets, LoadingSetsTheProcessorAndTheController) {
  const Preset preset = *readPreset(writePreset(processorClass, blobOf(632, 0, 1), std::nullopt, {})).preset;
  // loadPreset returns the reason for a failure, so an empty string is success.
  EXPECT_EQ(loadPreset(instance, processorClass, preset), "");
  EXPECT_EQ(state(), blobOf(632, 0, 1));
  // The preset was written without a controller state, so this value can only have reached the
  // controller from the processor's chunk.
  const double lowpass = instance.controller->lpVtbl->getParamNormalized(instance.controller, lowpassCoefficientId);
  EXPECT_EQ(lowpass, 1.0) << "the controller follows the processor state";
}

TEST_F(InstancePresets, TheClassIdIsComparedWhateverItsCase) {
  Preset preset = *readPreset(writePreset(processorClass, blobOf(500, 1, 0), std::nullopt, {})).preset;
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : preset.classId) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(loadPreset(instance, processorClass, preset), "");
  EXPECT_EQ(state(), blobOf(500, 1, 0));
}

TEST_F(InstancePresets, APresetOfAnotherPluginNamesBothClassesAndChangesNothing) {
  const std::vector<std::uint8_t> before = state();
  // Each of the four words shows up as eight hex digits in the message below, 1 as 00000001.
  const Steinberg_UidImage other = Steinberg_inlineUid(1, 2, 3, 4);
  const Preset preset = *readPreset(writePreset(other, blobOf(632, 0, 1), std::nullopt, {})).preset;
  EXPECT_EQ(loadPreset(instance, processorClass, preset),
            "the preset is for class 00000001000000020000000300000004, not this plug-in's " +
                presetClassIdText(processorClass));
  EXPECT_EQ(state(), before);
}

TEST_F(InstancePresets, AStateThePluginRefusesChangesNothing) {
  const std::vector<std::uint8_t> before = state();
  // The file itself is well formed and readPreset accepts it; it is the processor that turns down
  // a state of this length.
  const std::vector<std::uint8_t> eleven(11, 0);
  const Preset preset = *readPreset(writePreset(processorClass, eleven, std::nullopt, {})).preset;
  EXPECT_EQ(loadPreset(instance, processorClass, preset), "the processor refused the preset's state (11 bytes)");
  EXPECT_EQ(state(), before);
}

}  // namespace
