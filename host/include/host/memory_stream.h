// A host IBStream over bytes in memory, with knobs that make it fail the way
// real streams do.
#pragma once

#include <cstdint>
#include <vector>

#include "abi/ihost.h"

namespace vst3host {

struct MemoryStream : Steinberg_IBStream {
  MemoryStream();
  explicit MemoryStream(std::vector<std::uint8_t> content);

  Steinberg_IBStream* stream() { return this; }

  std::vector<std::uint8_t> bytes;
  std::int64_t position = 0;

  // Fault knobs.
  bool failSeek = false;
  bool failSeekSet = false;  // only seeks from the start fail
  bool failTell = false;
  std::int64_t tellLie = 0;         // added to the position tell reports
  std::int32_t readLimit = -1;      // at most this many bytes per read call (-1: no limit)
  bool readAnswersFalse = false;    // read's answer, whatever it delivers
  std::int64_t writeCapacity = -1;  // total bytes the stream accepts (-1: no limit)

  // What the module did.
  int readCalls = 0;
  int writeCalls = 0;
  int seekCalls = 0;
  int tellCalls = 0;
};

}  // namespace vst3host
