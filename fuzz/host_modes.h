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
// One input byte: the rounding mode in bits 0-1, FTZ in bit 2, DAZ in bit 3.
inline unsigned fuzzedModes(FuzzedDataProvider& in) {
  const unsigned choice = in.ConsumeIntegralInRange(0u, 15u);
  const unsigned rounding = (choice & 3u) << 13;
  const unsigned ftz = (choice & 4u) != 0 ? mxcsrFlushToZero : 0;
  const unsigned daz = (choice & 8u) != 0 ? mxcsrDenormalsAreZero : 0;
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

// object->lpVtbl->method(object, ...) through moduleCall, object evaluated once.
#define MODULE_CALL(object, method, ...) \
  moduleCall([&, self_ = (object)] { return self_->lpVtbl->method(self_ __VA_OPT__(, ) __VA_ARGS__); })
