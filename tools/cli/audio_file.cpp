/*
 * Reads a whole sound file into one float buffer per channel and writes such buffers back as
 * 32-bit float WAV or AIFF. libsndfile is given interleaved frames, so both directions pass
 * through a temporary buffer in which channel c of frame f sits at f * channels + c. The path's
 * extension alone picks the output format, and one lookup serves both the early check and the
 * write.
 */
#include "cli/audio_file.h"

#include <sndfile.h>

#include <filesystem>

#include "cli/text.h"
#include "cli/tool_error.h"

namespace {

struct Container {
  const char* extension;
  int format;
};
constexpr Container containers[] = {
    {".wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
    {".aif", SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
    {".aiff", SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
};

int formatOf(const std::string& path) {
  // The extension includes its dot, as the table's entries do; a path without one matches nothing
  // and ends in the throw.
  const std::string extension = std::filesystem::path(path).extension().string();
  for (const Container& c : containers)
    if (equalsIgnoringCase(extension, c.extension)) return c.format;
  throw ToolError(exitBadInput, path + ": the output must be a .wav, .aif or .aiff file (32-bit float)");
}

}  // namespace

Audio readAudio(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  // With no handle to ask, a null argument gives the error of the failed open.
  if (file == nullptr) throw ToolError(exitBadInput, "cannot read " + path + ": " + sf_strerror(nullptr));
  Audio audio;
  audio.sampleRate = info.samplerate;
  std::vector<float> interleaved(static_cast<std::size_t>(info.frames) * info.channels);
  const sf_count_t got = sf_readf_float(file, interleaved.data(), info.frames);
  // Closed before the count is checked, so that the throw leaves no open file behind.
  sf_close(file);
  if (got != info.frames) throw ToolError(exitBadInput, "cannot read " + path + ": the file ends early");
  audio.channels.assign(info.channels, std::vector<float>(info.frames));
  for (sf_count_t f = 0; f < info.frames; ++f)
    for (int c = 0; c < info.channels; ++c) audio.channels[c][f] = interleaved[f * info.channels + c];
  return audio;
}

// Only the throw matters here; the format is dropped.
void checkAudioOutput(const std::string& path) { formatOf(path); }

void writeAudio(const std::string& path, const Audio& audio) {
  SF_INFO info{};
  info.samplerate = audio.sampleRate;
  info.channels = static_cast<int>(audio.channels.size());
  info.format = formatOf(path);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) throw ToolError(exitBadInput, "cannot write " + path + ": " + sf_strerror(nullptr));
  // The frame count is the first channel's length, so the other channels must be at least as long.
  std::vector<float> interleaved(audio.frames() * info.channels);
  for (std::size_t f = 0; f < audio.frames(); ++f)
    for (int c = 0; c < info.channels; ++c) interleaved[f * info.channels + c] = audio.channels[c][f];
  const sf_count_t frames = static_cast<sf_count_t>(audio.frames());
  const bool complete = sf_writef_float(file, interleaved.data(), frames) == frames;
  // The close stands first in the condition so that it happens even after a short write, and
  // before the file is removed.
  if (sf_close(file) != 0 || !complete) {
    std::error_code error;
    // The error code keeps a failed removal from throwing in place of the ToolError below.
    std::filesystem::remove(path, error);
    throw ToolError(exitBadInput, "cannot write " + path);
  }
}
