// The floating-point modes a host runs the module under. Every call into the
// module must hand back the floating-point control bits (rounding, flush modes,
// exception masks) as it found them; the exception flags may be raised.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>

#include "abi/fpu_modes.h"
#include "fuzz_check.h"

// Any rounding mode and flush setting a host may run with; the exception
// masks stay as they are.
// One input byte: the rounding mode in bits 0-1, the flush bits (FTZ, DAZ on
// x86-64; FZ on AArch64) in bits 2 and 3.
inline FpuControl fuzzedModes(FuzzedDataProvider& in) {
  const unsigned choice = in.ConsumeIntegralInRange(0u, 15u);
  const FpuControl rounding = FpuControl{choice & 3u} << std::countr_zero(fpuRoundingMode);
#if defined(QUORVEL_ARCH_X86_64)
  const FpuControl ftz = (choice & 4u) != 0 ? mxcsrFlushToZero : 0;
  const FpuControl daz = (choice & 8u) != 0 ? mxcsrDenormalsAreZero : 0;
  return rounding | ftz | daz;
#else
  return rounding | ((choice & 4u) != 0 ? fpcrFlushToZero : 0);
#endif
}

// The control bits, less the exception flags that a call may raise.
inline FpuControl hostControlBits() { return fpuControlRead() & ~fpuExceptionFlags; }

// The modes in force for a scope of the harness, the earlier ones back after it.
class HostModes {
 public:
  explicit HostModes(FpuControl modes) : saved_(fpuControlRead()) {
    fpuControlWrite((saved_ & ~(fpuRoundingMode | fpuFlushModes)) | modes);
  }
  ~HostModes() { fpuControlWrite(saved_); }
  HostModes(const HostModes&) = delete;
  HostModes& operator=(const HostModes&) = delete;

 private:
  FpuControl saved_;
};

// The call's answer, once the control bits are found as they were.
template <typename Call>
decltype(auto) moduleCall(Call&& call) {
  const FpuControl entry = hostControlBits();
  decltype(auto) answer = call();
  FUZZ_CHECK(hostControlBits() == entry);
  return answer;
}

// object->lpVtbl->method(object, ...) through moduleCall, object evaluated once.
#define MODULE_CALL(object, method, ...) \
  moduleCall([&, self_ = (object)] { return self_->lpVtbl->method(self_ __VA_OPT__(, ) __VA_ARGS__); })
