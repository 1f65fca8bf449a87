// A loaded bundle shared by a suite, and a fresh controller per test, found
// through the factory's class list as a host finds it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "abi/result.h"
#include "contract/quorvel_contract.h"
#include "host/loaded_module.h"
#include "tested_paths.h"

inline constexpr Steinberg_Vst_ParamID unknownIds[] = {0, 1, 0x6a566fce, 0x691a44, 0x6c1b05, 0xFFFFFFFF};

class ControllerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { module = new vst3host::LoadedModule(testedBundle()); }
  static void TearDownTestSuite() {
    delete module;
    module = nullptr;
  }

  void SetUp() override {
    controller = create<Steinberg_Vst_IEditController>(1, Steinberg_Vst_IEditController_iid);
    ASSERT_NE(controller, nullptr);
  }
  // Every test gives back the references it took: the last release ends at 0.
  void TearDown() override {
    if (controller != nullptr) {
      EXPECT_EQ(c()->release(controller), 0u);
    }
  }

  // The class at a factory index (0 the processor, 1 the controller).
  static Steinberg_UidImage classId(Steinberg_int32 index) { return module->classId(index); }
  template <typename Interface>
  static Interface* create(Steinberg_int32 classIndex, const Steinberg_UidImage& iid) {
    return module->create<Interface>(classId(classIndex), iid);
  }

  const Steinberg_Vst_IEditControllerVtbl* c() const { return controller->lpVtbl; }
  double normalized(Steinberg_Vst_ParamID id) { return c()->getParamNormalized(controller, id); }
  double toNormalized(Steinberg_Vst_ParamID id, double plain) {
    return c()->plainParamToNormalized(controller, id, plain);
  }
  // The stored plain values, seen as a host sees them: in normalized form.
  void expectPlainValues(double cutoff, double inputCoefficient, double lowpassCoefficient) {
    EXPECT_EQ(normalized(quorvel::cutoffId), toNormalized(quorvel::cutoffId, cutoff));
    EXPECT_EQ(normalized(quorvel::inputCoefficientId), toNormalized(quorvel::inputCoefficientId, inputCoefficient));
    EXPECT_EQ(normalized(quorvel::lowpassCoefficientId),
              toNormalized(quorvel::lowpassCoefficientId, lowpassCoefficient));
  }

  static inline vst3host::LoadedModule* module = nullptr;
  Steinberg_Vst_IEditController* controller = nullptr;
};
