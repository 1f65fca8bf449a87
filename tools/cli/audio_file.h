// Audio files through libsndfile: any format it reads in; WAV, AIFF or FLAC
// out, by the file's extension, as 32-bit float or 16- or 24-bit integers.
#pragma once

#include <string>
#include <vector>

#include "cli/output_file.h"

struct Audio {
  int sampleRate = 0;
  std::vector<std::vector<float>> channels;  // one buffer per channel
  int bits = 32;                             // of the file read: 16, 24, or 32 for float and wider
  std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

// Throws ToolError when the file is missing, a folder, unreadable, or holds
// less than its header says (with libsndfile's own words for it).
Audio readAudio(const std::string& path);
// The same checks on the header alone, so that a run over several files
// fails before it writes any; the file's bits as Audio gives them.
int checkAudioInput(const std::string& path);

// The libsndfile format for a path by its extension (.wav, .aif, .aiff,
// .flac) and bits (16, 24 or 32 for float; 0 for the container's own: 32,
// or 24 for FLAC, which holds no float); throws ToolError.
int audioFormatOf(const std::string& path, int bits);
// Into the output's temporary file, 16 and 24 bits dithered; throws
// ToolError after removing it when the file cannot be written.
void writeAudioInto(OutputFile& file, const Audio& audio, int format);
// One output, written and renamed into place.
void writeAudio(const std::string& path, const Audio& audio, int bits = 0);
