// The lock protocol between the audio side's parameter intake and the state
// side, step by step: the test takes the lock and runs the state side's
// critical section by hand, so that a pass lands inside it deterministically.
#include <gtest/gtest.h>

#include <array>

#include "abi/result.h"
#include "abi/uid.h"
#include "contract/quorvel_contract.h"
#include "host/parameter_changes.h"
#include "processor/params_intake.h"
#include "processor/params_lock.h"
#include "processor/plugin_create.h"
#include "processor/plugin_methods.h"

using namespace vst3host;
using namespace quorvel;

namespace {

using Values = quorvel::StateValues;
const Values defaults{1000, 1, 0};

class ParamsLock : public ::testing::Test {
 protected:
  void SetUp() override {
    void* obj = nullptr;
    ASSERT_EQ(pluginCreateInstance(Steinberg_Vst_IComponent_iid.bytes, &obj), Steinberg_kResultOk);
    processor = obj;
    record = recordOf<&pluginObject::vtblIComponent>(obj);
    ASSERT_EQ(pluginInitialize(processor, nullptr), Steinberg_kResultOk);
  }
  void TearDown() override { record->vtblIComponent->release(processor); }

  void pass(Steinberg_Vst_ParamID id = 0, double normalized = 0) {
    ScriptedChanges changes;
    if (id != 0) changes.add(id, {{0, normalized}});
    Steinberg_Vst_ProcessData data{};
    data.inputParameterChanges = changes.changes();
    processParams(*record, data, true);
  }

  // Both passes of one block with no changes, the state side's critical
  // section run between them, as a state call on another thread may.
  template <typename Between>
  void blockAround(Between between) {
    Steinberg_Vst_ProcessData data{};
    processParams(*record, data, true);
    between();
    processParams(*record, data, false);
  }

  Values values() const { return {record->paramValues[0], record->paramValues[1], record->paramValues[2]}; }
  Values sync() const { return {record->paramValuesSync[0], record->paramValuesSync[1], record->paramValuesSync[2]}; }
  Values effectTargets() const {
    return {record->effect.lowpass.cutoff, record->effect.input_coeff.target, record->effect.lowpass_coeff.target};
  }

  void* processor = nullptr;
  pluginObject* record = nullptr;
};

// The audio side's change is kept on its side only, then replaced whole by
// the restored state at the next pass that gets the lock.
TEST_F(ParamsLock, APassWhileSetStateHoldsTheLock) {
  const Values restored{3000, -0.5f, 0.5f};
  paramsLockWait(*record);
  paramsSyncRestore(*record, restored.data());
  pass(cutoffId, 0.0);  // 20 Hz
  EXPECT_EQ(values(), (Values{20, 1, 0}));
  EXPECT_EQ(sync(), restored);
  EXPECT_EQ(effectTargets(), defaults);
  paramsLockRelease(*record);

  pass();
  EXPECT_EQ(values(), restored);
  EXPECT_EQ(sync(), restored);
  EXPECT_EQ(effectTargets(), restored) << "the 20 Hz change is lost";
}

// The audio side's change waits on its side, then goes to the exchange slots
// and the effect at the next pass that gets the lock.
TEST_F(ParamsLock, APassWhileGetStateHoldsTheLock) {
  paramsLockWait(*record);
  Values saved{};
  paramsSyncSave(*record, saved.data());
  pass(inputCoefficientId, 0.0);  // -1
  EXPECT_EQ(values(), (Values{1000, -1, 0}));
  EXPECT_EQ(sync(), defaults);
  EXPECT_EQ(effectTargets(), defaults);
  paramsLockRelease(*record);
  EXPECT_EQ(saved, defaults);

  pass();
  EXPECT_EQ(sync(), (Values{1000, -1, 0}));
  EXPECT_EQ(effectTargets(), (Values{1000, -1, 0}));
}

// A state call that comes while the block runs is taken in by the pass after
// it: a restored state reaches the effect before the next block, and a save
// is followed by a reconciliation that leaves both flags as a holding pass sets them.
TEST_F(ParamsLock, AStateCallDuringTheBlockIsTakenInAfterIt) {
  const Values restored{3000, -0.5f, 0.5f};
  blockAround([&] {
    paramsLockWait(*record);
    paramsSyncRestore(*record, restored.data());
    paramsLockRelease(*record);
  });
  EXPECT_EQ(values(), restored);
  EXPECT_EQ(effectTargets(), restored);
  EXPECT_EQ(record->paramsSynced, 1);
  EXPECT_EQ(record->paramsFromState, 0);

  Values saved{};
  blockAround([&] {
    paramsLockWait(*record);
    paramsSyncSave(*record, saved.data());
    paramsLockRelease(*record);
  });
  EXPECT_EQ(saved, restored);
  EXPECT_EQ(record->paramsSynced, 1);
}

// A change taken in by a pass before the block that missed the lock goes to
// the exchange slots and the effect in the pass after the block.
TEST_F(ParamsLock, AChangeTakenWithoutTheLockIsPassedOnAfterTheBlock) {
  paramsLockWait(*record);
  Values saved{};
  paramsSyncSave(*record, saved.data());
  pass(inputCoefficientId, 0.0);  // -1, before the block and without the lock
  paramsLockRelease(*record);
  Steinberg_Vst_ProcessData data{};
  processParams(*record, data, false);
  EXPECT_EQ(sync(), (Values{1000, -1, 0}));
  EXPECT_EQ(effectTargets(), (Values{1000, -1, 0}));
}

// A pass that finds the lock taken leaves the lock and both flags to their holder.
TEST_F(ParamsLock, APassWithoutTheLockTouchesNeitherTheLockNorTheFlags) {
  paramsLockWait(*record);
  paramsSyncRestore(*record, defaults.data());
  pass();
  EXPECT_EQ(record->paramsLock, 1);
  EXPECT_EQ(record->paramsSynced, 0);
  EXPECT_EQ(record->paramsFromState, 1);
  paramsLockRelease(*record);
  pass();
  EXPECT_EQ(record->paramsLock, 0);
  EXPECT_EQ(record->paramsSynced, 1);
  EXPECT_EQ(record->paramsFromState, 0);
}

// After a restore all three values go to the effect, equal or not; after a
// save only those that differ.
TEST_F(ParamsLock, ARestoreAppliesAllThreeASaveOnlyTheChanged) {
  const auto scramble = [&] {
    for (std::uint64_t index = 0; index < quorvel::parameterCount; ++index)
      effect_set_parameter(record->effect, index, 123.0f);
  };
  scramble();
  paramsLockWait(*record);
  paramsSyncRestore(*record, defaults.data());
  paramsLockRelease(*record);
  pass();
  EXPECT_EQ(effectTargets(), defaults);

  scramble();
  Values saved{};
  paramsLockWait(*record);
  paramsSyncSave(*record, saved.data());
  paramsLockRelease(*record);
  pass();
  EXPECT_EQ(effectTargets(), (Values{123, 123, 123})) << "nothing differed between the two value arrays";
}

}  // namespace
