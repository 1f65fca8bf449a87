// The processor state Ardour keeps in a session file: the <chunk> of the
// plug-in's <Processor>, base64 of a stream in the .vstpreset layout ('VST3',
// version, class ID, offset of the chunk list; the chunks; 'List' and
// entries of 4-character ID, offset and size). 'Comp' holds getState's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The 'Comp' chunk of the processor with this class ID, or nothing (with the
// reason in `why`) when the file has no such processor or chunk.
std::optional<std::vector<std::uint8_t>> componentState(const std::string& sessionFile, const std::string& classId,
                                                        std::string& why);
