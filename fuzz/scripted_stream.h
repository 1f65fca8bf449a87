// A host IBStream whose every answer the fuzzer picks: the content, whether
// each seek or the tell fails, how far tell lies about the position, and for
// each read how many bytes short it delivers and whether it answers false
// while delivering them. Nothing it is asked can make it touch memory outside
// the buffers it is given.
#pragma once

#include <cstdint>
#include <vector>

#include "vst3/abi/ihost.h"

struct ScriptedRead {
  std::int32_t shortBy = 0;   // bytes fewer than asked (and available)
  bool answersFalse = false;  // the answer, whatever the count
};

struct ScriptedStream : Steinberg_IBStream {
  ScriptedStream();

  Steinberg_IBStream* stream() { return this; }

  std::vector<std::uint8_t> content;
  std::int64_t position = 0;
  bool failSeekEnd = false;
  bool failSeekSet = false;
  bool failTell = false;
  std::int64_t tellLie = 0;          // added to the position tell reports
  std::vector<ScriptedRead> reads;   // by call; later calls deliver in full
  int calls = 0;                     // every method but the reference counting
  std::size_t readCalls = 0;
};
