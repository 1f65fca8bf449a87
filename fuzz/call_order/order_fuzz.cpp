// Host calls in any order. The input is a program: each step chooses an
// operation (order_ops.h), the host's floating-point modes for it, and its
// arguments, on up to three processors and two controllers and a worker
// thread that processes, saves or takes references beside the main thread.
// Besides the sanitizers' reports (every buffer, array and record handed to
// the module lies between poisoned guard zones, and nothing may leak), a run
// stops at the first answer the module does not document for that state and
// those arguments, a count of references other than the harness holds, a
// second pointer for one interface, a component handler whose count is not
// balanced, changed floating-point control bits, output that is not finite for finite
// input at a rate the processor accepted, sound while a bus was off at
// activation, or a saved state that is not a valid state blob.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "order_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Program program(in);
  program.run();
  return 0;
}
