/*
 * Reads audio files into one float buffer per channel and writes such buffers out through
 * libsndfile. Both ways of reading share one opening step, which refuses a file whose log shows
 * fewer sample bytes than its header claims. Writing settles the format first, then fills the
 * OutputFile's temporary file, and commit() comes last. libsndfile takes samples interleaved, so
 * sample c of frame f sits at f * channels + c in both directions.
 */
#include "cli/audio_file.h"

#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli/byte_file.h"
#include "cli/dither.h"
#include "cli/text.h"
#include "cli/tool_error.h"

namespace {

struct Container {
  const char* extension;
  int type;
};
constexpr Container containers[] = {
    {".wav", SF_FORMAT_WAV}, {".aif", SF_FORMAT_AIFF}, {".aiff", SF_FORMAT_AIFF}, {".flac", SF_FORMAT_FLAC}};

// Anything but 16 and 24 gives float, including 0, which is how WAV and AIFF get their default.
// FLAC cannot hold float, so its 0 has to become 24 before the call.
int subtypeOf(int bits) {
  switch (bits) {
    case 16: return SF_FORMAT_PCM_16;
    case 24: return SF_FORMAT_PCM_24;
    default: return SF_FORMAT_FLOAT;
  }
}

// 8-bit files count as 16, the smallest size written here. Whatever is not listed, such as 32-bit
// integers, doubles or compressed formats, counts as 32.
int bitsOf(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16: return 16;
    case SF_FORMAT_PCM_24: return 24;
    default: return 32;
  }
}

// libsndfile reads a file cut short as far as it goes, and notes in its log
// what the header claimed: "data : 288000 (should be 956)". A claim of
// 0xFFFFFFFF is a writer that streamed and never came back to the header.
std::string cutShort(SNDFILE* file) {
  char log[8192] = {};
  sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t should = line.find("(should be ");
    const std::size_t colon = line.find(':');
    if (should == std::string::npos || colon == std::string::npos) continue;
    // The name before the first space or colon. Only the chunks that hold the samples matter,
    // "data" in WAV and "SSND" in AIFF; a wrong size noted for another chunk is passed over.
    const std::string chunk = line.substr(0, line.find_first_of(" :"));
    if (chunk != "data" && chunk != "SSND") continue;
    // Parsing starts after the colon, skips the space and stops at the next non-digit; base 0 also
    // takes sizes written as 0x hex. The 11 below is the length of "(should be ". The line quoted
    // above thus gives 288000 and 956, and is returned.
    const unsigned long long claimed = std::strtoull(line.c_str() + colon + 1, nullptr, 0);
    const unsigned long long held = std::strtoull(line.c_str() + should + 11, nullptr, 0);
    if (claimed > held && claimed != 0xFFFFFFFFull) return line;
  }
  return "";
}

// The file opened, its header checked; the caller closes it.
SNDFILE* openChecked(const std::string& path, SF_INFO& info) {
  requireInputFile(path);
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  // A failed open leaves no handle to ask, so the null argument fetches libsndfile's error for the
  // open itself.
  if (file == nullptr) throw ToolError(exitBadInput, "cannot read " + path + ": " + sf_strerror(nullptr));
  const std::string shortBy = cutShort(file);
  if (!shortBy.empty()) {
    // The caller never receives this handle, so it has to be closed before the throw.
    sf_close(file);
    throw ToolError(exitBadInput, "cannot read " + path + ": the file holds less than its header says (libsndfile: \"" +
                                      shortBy + "\")");
  }
  return file;
}

}  // namespace

int checkAudioInput(const std::string& path) {
  SF_INFO info{};
  sf_close(openChecked(path, info));
  return bitsOf(info.format);
}

Audio readAudio(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = openChecked(path, info);
  Audio audio;
  audio.sampleRate = info.samplerate;
  audio.bits = bitsOf(info.format);
  std::vector<float> interleaved(static_cast<std::size_t>(info.frames) * info.channels);
  // Counts frames, not single samples, so the result compares directly with info.frames.
  const sf_count_t got = sf_readf_float(file, interleaved.data(), info.frames);
  // Fetched before sf_close, after which the handle can no longer be asked.
  const std::string why = sf_strerror(file);
  sf_close(file);
  if (got != info.frames)
    throw ToolError(exitBadInput, "cannot read " + path + ": the file ends early (libsndfile: " + why + ")");
  audio.channels.assign(info.channels, std::vector<float>(info.frames));
  for (sf_count_t f = 0; f < info.frames; ++f)
    for (int c = 0; c < info.channels; ++c) audio.channels[c][f] = interleaved[f * info.channels + c];
  return audio;
}

int audioFormatOf(const std::string& path, int bits) {
  requireFileOutput(path);
  const std::string extension = std::filesystem::path(path).extension().string();
  for (const Container& c : containers) {
    if (!equalsIgnoringCase(extension, c.extension)) continue;
    // FLAC holds integers only: an explicit 32 is refused, while 0 turns into 24.
    if (c.type == SF_FORMAT_FLAC) {
      if (bits == 32) throw ToolError(exitBadInput, path + ": FLAC holds 16 or 24 bits, not 32-bit float");
      return c.type | subtypeOf(bits == 0 ? 24 : bits);
    }
    return c.type | subtypeOf(bits);
  }
  throw ToolError(exitBadInput, path + ": the output must be a .wav, .aif, .aiff or .flac file");
}

void writeAudioInto(OutputFile& file, const Audio& audio, int format) {
  SF_INFO info{};
  info.samplerate = audio.sampleRate;
  info.channels = static_cast<int>(audio.channels.size());
  // Float, more than 16 bits or more than two channels in WAV call for the
  // extensible header (WAVE_FORMAT_EXTENSIBLE), which readers expect then.
  if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV &&
      ((format & SF_FORMAT_SUBMASK) != SF_FORMAT_PCM_16 || info.channels > 2))
    format = SF_FORMAT_WAVEX | (format & SF_FORMAT_SUBMASK);
  info.format = format;
  SNDFILE* out = sf_open(file.temporary().c_str(), SFM_WRITE, &info);
  // fail() throws, so the lines below can count on an open handle.
  if (out == nullptr) file.fail(sf_strerror(nullptr));
  // No PEAK chunk: it carries the time of writing, and the same render must
  // give the same file.
  sf_command(out, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  const std::size_t frames = audio.frames();
  const auto channels = static_cast<std::size_t>(info.channels);
  // A short write is only noted here and reported after sf_close, so that the handle is closed on
  // that path as well.
  bool complete = true;
  if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT) {
    std::vector<float> interleaved(frames * channels);
    for (std::size_t f = 0; f < frames; ++f)
      for (std::size_t c = 0; c < channels; ++c) interleaved[f * channels + c] = audio.channels[c][f];
    complete =
        sf_writef_float(out, interleaved.data(), static_cast<sf_count_t>(frames)) == static_cast<sf_count_t>(frames);
  } else {
    const int bits = (format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16 ? 16 : 24;
    std::vector<int> interleaved(frames * channels);
    for (std::size_t c = 0; c < channels; ++c) {
      // The last argument depends on the channel alone: channels get different numbers, 1, 2 and
      // so on, and a repeated render gets the same ones again.
      const std::vector<std::int32_t> samples = ditheredTo(audio.channels[c], bits, static_cast<std::uint32_t>(1 + c));
      for (std::size_t f = 0; f < frames; ++f) interleaved[f * channels + c] = samples[f];
    }
    // libsndfile reads ints as full-scale 32-bit values and keeps the top 16 or 24 bits, so the
    // samples have to come scaled to that range.
    complete =
        sf_writef_int(out, interleaved.data(), static_cast<sf_count_t>(frames)) == static_cast<sf_count_t>(frames);
  }
  const std::string why = sf_strerror(out);
  // sf_close stands first in the condition so that it runs even after a short write. It can fail
  // by itself, since closing finishes the file.
  if (sf_close(out) != 0 || !complete) file.fail(why);
}

void writeAudio(const std::string& path, const Audio& audio, int bits) {
  // Comes before the OutputFile, so a bad extension or bit depth throws before any output is
  // begun.
  const int format = audioFormatOf(path, bits);
  OutputFile file(path);
  writeAudioInto(file, audio, format);
  file.commit();
}
