// Audio files through libsndfile: any format it reads in, 32-bit float out.
#pragma once

#include <string>
#include <vector>

struct Audio {
  int sampleRate = 0;
  std::vector<std::vector<float>> channels;  // one buffer per channel
  std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

// Throws ToolError when the file is missing or unreadable.
Audio readAudio(const std::string& path);
// Throws ToolError when the path names no writable file of a known kind
// (.wav, .aif, .aiff); a partly written file is removed.
void writeAudio(const std::string& path, const Audio& audio);
// The output format check alone, so that a render fails before it starts.
void checkAudioOutput(const std::string& path);
