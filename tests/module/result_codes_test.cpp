// The numeric result codes of this system, and one of them as the built module
// answers it: Windows has the COM values, Linux and macOS small integers.
#include <gtest/gtest.h>

#include <cstdint>

#include "abi/result.h"
#include "abi/system.h"
#include "host/loaded_module.h"
#include "tested_paths.h"

using namespace vst3host;

namespace {

// Sets each result constant beside the number expected on Windows and the one expected elsewhere.
// Both tests compare through bitsOf and expectedBits: one checks the constants as compiled here,
// the other the code the loaded module's factory returns.
struct Code {
  const char* name;
  Steinberg_tresult value;
  std::uint32_t windows;
  std::int32_t others;
};

// Kept outside the table because the module test needs this entry by itself.
constexpr Code noInterface{"kNoInterface", Steinberg_kNoInterface, 0x80004002, -1};

constexpr Code codes[] = {
    {"kResultOk", Steinberg_kResultOk, 0, 0},
    {"kResultFalse", Steinberg_kResultFalse, 1, 1},
    {"kInvalidArgument", Steinberg_kInvalidArgument, 0x80070057, 2},
    {"kNotImplemented", Steinberg_kNotImplemented, 0x80004001, 3},
    {"kOutOfMemory", Steinberg_kOutOfMemory, 0x8007000E, 6},
    noInterface,
};

// Compared unsigned, since the Windows failure codes have the top bit set; -1 elsewhere becomes
// 0xFFFFFFFF on both sides.
std::uint32_t bitsOf(Steinberg_tresult value) { return static_cast<std::uint32_t>(value); }

std::uint32_t expectedBits(const Code& code) {
#if defined(QUORVEL_SYSTEM_WINDOWS)
  return code.windows;
#else
  return static_cast<std::uint32_t>(code.others);
#endif
}

TEST(ResultCode, ValuesAreThisSystems) {
  for (const Code& code : codes) EXPECT_EQ(bitsOf(code.value), expectedBits(code)) << code.name;
}

TEST(ResultCode, ModuleRefusesAnUnknownInterfaceWithThisSystemsValue) {
  LoadedModule module(testedBundle());
  Steinberg_IPluginFactory3* factory = module.factory();
  // Starts non-null, so the null check at the end shows that the factory cleared it.
  void* obj = reinterpret_cast<void*>(1);
  const Steinberg_tresult result =
      factory->lpVtbl->queryInterface(factory, Steinberg_Vst_IEditController_iid.bytes, &obj);
  EXPECT_EQ(bitsOf(result), expectedBits(noInterface));
  EXPECT_EQ(obj, nullptr);
}

}  // namespace
