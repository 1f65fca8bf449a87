// The floating-point modes a host runs the module under. Every call into the
// module must hand back the MXCSR control bits (rounding, flush modes,
// exception masks) as it found them; the exception flags may be raised.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <xmmintrin.h>

#include "abi/fpu_modes.h"
#include "fuzz_check.h"

inline constexpr unsigned mxcsrExceptionFlags = 0x3F;
inline constexpr unsigned mxcsrRounding = 0x6000;  // bits 13-14

// Any rounding mode and flush setting a host may run with; the exception
// masks stay as they are.
inline unsigned fuzzedModes(FuzzedDataProvider& in) {
  const unsigned rounding = in.ConsumeIntegralInRange(0u, 3u) << 13;
  const unsigned ftz = in.ConsumeBool() ? mxcsrFlushToZero : 0;
  const unsigned daz = in.ConsumeBool() ? mxcsrDenormalsAreZero : 0;
  return rounding | ftz | daz;
}

// The modes in force for a scope of the harness, the earlier ones back after it.
class HostModes {
 public:
  explicit HostModes(unsigned modes) : saved_(_mm_getcsr()) {
    _mm_setcsr((saved_ & ~(mxcsrRounding | mxcsrFlushModes)) | modes);
  }
  ~HostModes() { _mm_setcsr(saved_); }
  HostModes(const HostModes&) = delete;
  HostModes& operator=(const HostModes&) = delete;

 private:
  unsigned saved_;
};

// The call's answer, once the control bits are found as they were.
template <typename Call>
decltype(auto) moduleCall(Call&& call) {
  const unsigned entry = _mm_getcsr();
  decltype(auto) answer = call();
  FUZZ_CHECK((_mm_getcsr() & ~mxcsrExceptionFlags) == (entry & ~mxcsrExceptionFlags));
  return answer;
}

// object->lpVtbl->method(object, ...) through moduleCall.
#define MODULE_CALL(object, method, ...) \
  moduleCall([&] { return (object)->lpVtbl->method((object)__VA_OPT__(, ) __VA_ARGS__); })
